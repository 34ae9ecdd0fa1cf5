# Lays out a program's --help text the way help2man reads it; the words stay the
# programs' own. CMake pipes --help through it when it makes the manual pages.
#
# help2man reads an indented line with lines indented 20 or more below it as a term with
# its description. tpd's help indents the descriptions by 6 and wraps a long command and
# the exit codes onto lines of their own: the wrapped lines are joined to the line they
# continue, the descriptions moved to 24, and a command without one set apart.
#
# With -v japanese=1 (the Japanese pages, made in a Japanese locale) the headings become
# the words help2man looks for there: "使用法:" for the usage line, which becomes the
# synopsis, and "オプション:" for the options. TPConf prints Qt's headings, in English or,
# with Qt's translation, in Japanese.

function flush() {
    if (holding) print held
    holding = 0
}

# a command wrapped onto the next line
/^        +\[/ && holding && held ~ /^  [^ ]/ { sub(/^ +/, ""); held = held " " $0; next }
# the exit codes wrapped onto the next line
/^            [0-9]/ && holding && held != "" { sub(/^ +/, ""); held = held " " $0; next }

# a command without a description would be taken for part of the description above it;
# unindented and on its own it stands level with the other commands
!/^      [^ ]/ && holding && held ~ /^  [^ ]/ && held !~ /[^ ]  +[^ ]/ {
    sub(/^  /, "", held)
    held = held "\n"
}
{ flush() }
/^      [^ ]/ { sub(/^      /, "                        ") }
japanese && /^(Usage|使い方): [^ ]/ { sub(/^[^:]*:/, "使用法:") }
japanese && /^Options:$/ { $0 = "オプション:" }
japanese && /^Arguments:$/ { $0 = "引数:" }
{ held = $0; holding = 1 }
END { flush() }
