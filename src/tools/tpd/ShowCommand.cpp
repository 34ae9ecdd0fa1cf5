/*
 * Renders a host list as text in one pass and writes it to the shared output. run settles the
 * arguments and loads the file; text then builds the whole string, with the field labels taken
 * from HostFieldWords, and run hands it on as UTF-8 in a single write. Nothing is flushed here:
 * TpdCommands::run does that after the command returns and reports a failed write.
 */
#include "ShowCommand.h"

#include "HostDataFile.h"
#include "HostFieldWords.h"
#include "TpdCommands.h"
#include "TpdOutput.h"

namespace tpconf {

namespace {

// A password's mask, the same for every password, so that neither its text nor its
// length shows.
constexpr char16_t kMask[] = u"********";

// A byte other than 0 or 1 is shown as its number, so a change from 1 to 2 still shows up in a
// diff.
QString Flag(std::uint8_t value, const char* on, const char* off) {
    if (value == 0) {
        return QString::fromUtf8(off);
    }
    if (value == 1) {
        return QString::fromUtf8(on);
    }
    return QString::number(value);
}

} // namespace

QString ShowCommand::text(const HostList& hosts, bool revealPasswords) {
    QString text = QStringLiteral("ホスト %1 件\n").arg(hosts.count());
    // The labels are picked by position, 1 to 7 below, so their order in HostFieldWords must match
    // these calls. Entry 0 is not used.
    const QStringList words = HostFieldWords::hostFields(~0u);
    for (int i = 0; i < hosts.count(); ++i) {
        const HostRecord& host = hosts[i];
        // Each field line starts with the host's name: a hunk shows no heading.
        const QString prefix = QStringLiteral("  「%1」").arg(HostFieldWords::text(host.Name));
        auto field = [&](int word, const QString& value) {
            text += prefix + words[word] + QLatin1Char(':');
            if (!value.isEmpty()) {
                text += QLatin1Char(' ') + value;
            }
            text += QLatin1Char('\n');
        };
        text += QStringLiteral("ホスト %1「%2」\n").arg(i + 1).arg(HostFieldWords::text(host.Name));
        field(1, HostFieldWords::text(host.Host));
        field(2, HostFieldWords::text(host.UserID));
        const QString password = HostFieldWords::text(host.Password);
        // An empty password stays empty instead of masked, so the text tells whether one is set.
        field(3, revealPasswords || password.isEmpty() ? password : QString::fromUtf16(kMask));
        field(4, HostFieldWords::text(host.InitDirectry));
        field(5, HostFieldWords::text(host.LocalDirectry));
        field(6, Flag(host.AutoOpen, "ON", "OFF"));
        field(7, Flag(host.TransMode, "ASCII", "BAINARY"));
        for (int f = 0; f < host.Files.count(); ++f) {
            const FileEntry& file = host.Files[f];
            // arg applies to the literal before the + joins the prefix, so a %1 in a host name is
            // left alone.
            text += prefix + QStringLiteral("対象ファイル: %1（シンボリックリンクを%2）\n")
                                 .arg(HostFieldWords::text(file.FileName),
                                      Flag(file.FollowLinks, "無視しない", "無視する"));
        }
        for (int e = 0; e < host.Exts.count(); ++e) {
            const ExtEntry& ext = host.Exts[e];
            // ConvOff has the opposite sense of its label: 1 prints OFF and 0 prints ON.
            text += prefix + QStringLiteral("拡張子: %1（モード %2、文字コード変換 %3）\n")
                                 .arg(HostFieldWords::text(ext.ExtName),
                                      Flag(ext.Binary, "BINARY", "ASCII"),
                                      Flag(ext.ConvOff, "OFF", "ON"));
        }
    }
    return text;
}

int ShowCommand::run(const QStringList& args) {
    QStringList files = args;
    // Taken out before the count, so the switch may stand before or after the file name.
    const bool reveal = files.removeAll(QStringLiteral("--reveal-passwords")) > 0;
    if (files.size() != 1 || files[0].startsWith(QLatin1Char('-'))) {
        return TpdCommands::usageError(
            err_,
            QStringLiteral(
                "show にはファイルを 1 つと、必要なら --reveal-passwords を指定してください。"));
    }
    HostList hosts;
    QString error;
    HostDataError damage;
    if (!HostDataFile::load(files[0], hosts, &error, &damage)) {
        PrintText(err_, QStringLiteral("tpd: %1\n").arg(error));
        return damage.kind != HostDataError::Kind::None ? TpdCommands::Refused
                                                        : TpdCommands::Failed;
    }
    const QByteArray bytes = text(hosts, reveal).toUtf8();
    out_.write(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return TpdCommands::Ok;
}

} // namespace tpconf
