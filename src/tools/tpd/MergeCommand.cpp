/*
 * Merges three host data files into the one named after -o. All three are loaded before anything
 * is saved, and the merged list is saved before conflicts are reported, so the closing message
 * speaks of a file already written.
 */
#include "MergeCommand.h"

#include "HostDataFile.h"
#include "HostListMerge.h"
#include "MergeConflictText.h"
#include "TpdCommands.h"
#include "TpdOutput.h"

namespace tpconf {

int MergeCommand::run(const QStringList& args) {
    QStringList inputs;
    QString output;
    for (int i = 0; i < args.size(); ++i) {
        // The word after -o is taken as it is, even with a leading dash. A second -o, or one with
        // nothing after it, falls through to the usage error.
        if (args[i] == QLatin1String("-o") && i + 1 < args.size() && output.isEmpty()) {
            output = args[++i];
        } else if (!args[i].startsWith(QLatin1Char('-')) && inputs.size() < 3) {
            inputs << args[i];
        } else {
            return TpdCommands::usageError(
                err_, QStringLiteral("merge の引数が正しくありません: %1").arg(args[i]));
        }
    }
    if (inputs.size() != 3 || output.isEmpty()) {
        return TpdCommands::usageError(
            err_, QStringLiteral("merge には BASE・OURS・THEIRS の 3 つのファイルと -o "
                                 "出力ファイルを指定してください。"));
    }
    HostList sides[3];
    for (int i = 0; i < 3; ++i) {
        QString error;
        if (!HostDataFile::load(inputs[i], sides[i], &error)) {
            PrintText(err_, QStringLiteral("tpd: %1\n").arg(error));
            return Trouble;
        }
    }
    HostList merged;
    std::vector<MergeConflict> conflicts;
    // The sides go by position on the command line: BASE, OURS, THEIRS.
    HostListMerge::merge(sides[0], sides[1], sides[2], merged, conflicts);
    QString error;
    if (!HostDataFile::save(output, merged, &error)) {
        PrintText(err_, QStringLiteral("tpd: %1\n").arg(error));
        return Trouble;
    }
    // Conflicts do not stop the save; they only change the exit code and add lines on `err_`.
    if (conflicts.empty()) {
        return Clean;
    }
    for (const MergeConflict& conflict : conflicts) {
        PrintText(err_, QStringLiteral("tpd: %1\n").arg(MergeConflictText::line(conflict)));
    }
    PrintText(err_, QStringLiteral("tpd: 衝突 %1 件。衝突したところはこちら（OURS）の内容で %2 "
                                   "に書き出しました。\n")
                        .arg(conflicts.size())
                        .arg(output));
    return Conflicts;
}

} // namespace tpconf
