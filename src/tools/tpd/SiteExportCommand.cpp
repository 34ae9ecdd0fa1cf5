/*
 * Parses the arguments, loads the hosts and hands them to FileZillaWriter, whose notes go to
 * standard error and whose XML goes to the shared output. The input file and the format must both
 * be given, in either order, before anything is loaded.
 */
#include "SiteExportCommand.h"

#include "FileZillaWriter.h"
#include "HostDataFile.h"
#include "SiteListFormat.h"
#include "TpdCommands.h"
#include "TpdOutput.h"

namespace tpconf {

int SiteExportCommand::run(const QStringList& args) {
    QString input;
    std::optional<SiteListFormat> format;
    bool reveal = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--format") && i + 1 < args.size() && !format) {
            // An unknown name gives an empty optional, which also compares unequal to FileZilla,
            // so it ends in the same message as a known format that can't be written here.
            format = SiteListFormatFromName(args[++i]);
            if (format != SiteListFormat::FileZilla) {
                return TpdCommands::usageError(
                    err_, QStringLiteral("export-sites が書ける形式は filezilla だけです: %1")
                              .arg(args[i]));
            }
        } else if (arg == QLatin1String("--reveal-passwords") && !reveal) {
            reveal = true;
        } else if (!arg.startsWith(QLatin1Char('-')) && input.isEmpty()) {
            input = arg;
        } else {
            return TpdCommands::usageError(
                err_, QStringLiteral("export-sites の引数が正しくありません: %1").arg(arg));
        }
    }
    if (input.isEmpty() || !format) {
        return TpdCommands::usageError(
            err_,
            QStringLiteral(
                "export-sites にはホストデータファイルと --format filezilla を指定してください。"));
    }
    HostList hosts;
    QString error;
    HostDataError damage;
    if (!HostDataFile::load(input, hosts, &error, &damage)) {
        PrintText(err_, QStringLiteral("tpd: %1\n").arg(error));
        // A kind other than None means that the content is damaged, which gives 1; a file that
        // could not be read gives 2.
        return damage.kind != HostDataError::Kind::None ? TpdCommands::Refused
                                                        : TpdCommands::Failed;
    }
    QStringList notes;
    const QByteArray xml = FileZillaWriter::write(hosts, reveal, &notes);
    for (const QString& note : notes) {
        PrintText(err_, QStringLiteral("tpd: %1\n").arg(note));
    }
    // A failed write is caught, and said, when tpd flushes its output.
    out_.write(xml.constData(), static_cast<std::size_t>(xml.size()));
    return TpdCommands::Ok;
}

} // namespace tpconf
