# The Japanese manual pages are made by help2man in a Japanese locale, where it knows the
# usage line by "使用法:" and the options by "オプション:". TPConf's help prints Qt's
# headings, in English or (with Qt's translation) Japanese; this gives them the words
# help2man looks for, so the usage becomes the synopsis and the headings read Japanese.
s/^\(Usage\|使い方\): \([^ ]\)/使用法: \2/
s/^Options:$/オプション:/
s/^Arguments:$/引数:/
