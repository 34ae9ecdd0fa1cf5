#include "DiffCommand.h"

#include "HostChangeText.h"
#include "HostChangesJson.h"
#include "HostDataFile.h"
#include "HostListDiff.h"
#include "TpdCommands.h"
#include "TpdOutput.h"

namespace tpconf {

int DiffCommand::run(const QStringList& args) {
    QStringList files;
    bool json = false;
    bool reveal = false;
    for (const QString& arg : args) {
        if (arg == QLatin1String("--json") && !json) {
            json = true;
        } else if (arg == QLatin1String("--reveal-passwords") && !reveal) {
            reveal = true;
        } else if (!arg.startsWith(QLatin1Char('-')) && files.size() < 2) {
            files << arg;
        } else {
            return TpdCommands::usageError(
                err_, QStringLiteral("diff の引数が正しくありません: %1").arg(arg));
        }
    }
    if (files.size() != 2) {
        return TpdCommands::usageError(
            err_, QStringLiteral("diff には比べるホストデータファイルを 2 つ指定してください。"));
    }
    HostList older;
    HostList newer;
    for (const auto& [path, hosts] : {std::pair<const QString&, HostList&>{files[0], older},
                                      std::pair<const QString&, HostList&>{files[1], newer}}) {
        QString error;
        if (!HostDataFile::load(path, hosts, &error)) {
            PrintText(err_, QStringLiteral("tpd: %1\n").arg(error));
            return Trouble;
        }
    }
    const std::vector<HostChange> changes = HostListDiff::compare(older, newer);
    if (json) {
        const std::string text = HostChangesJson::write(changes, older, newer, reveal);
        out_.write(text.data(), text.size());
    } else {
        QString text;
        for (const QString& line : HostChangeText::lines(changes, older, newer, reveal)) {
            text += line + QLatin1Char('\n');
        }
        const QByteArray bytes = text.toUtf8();
        out_.write(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    return changes.empty() ? Same : Different;
}

} // namespace tpconf
