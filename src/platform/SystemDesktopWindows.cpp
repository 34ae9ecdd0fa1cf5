#include "SystemDesktop.h"

#include <QMimeData>

#include <string>

#include <io.h>
#include <windows.h>

#include <shellapi.h>

namespace tpconf::systemdesktop {

QString FileTypeName(const QString& extension) {
    // The shell's own name, as Explorer shows it; the file need not exist.
    const std::wstring name = (QStringLiteral("file.") + extension).toStdWString();
    SHFILEINFOW info{};
    if (!::SHGetFileInfoW(name.c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                          SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES)) {
        return QString();
    }
    return QString::fromWCharArray(info.szTypeName);
}

bool HasDisplay() {
    return true;
}

void PrintForCommandLine(std::FILE* stream, const QString& text) {
    // Output that goes to a file or a pipe stays there, as UTF-8.
    const int fd = _fileno(stream);
    const HANDLE own = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (own != INVALID_HANDLE_VALUE && own != nullptr && ::GetFileType(own) != FILE_TYPE_UNKNOWN) {
        const QByteArray bytes = text.toUtf8();
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
        std::fflush(stream);
        return;
    }
    // A windowed program has no console; the command prompt it was started from has one.
    if (!::AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;
    }
    const HANDLE console = ::GetStdHandle(fd == 2 ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    const std::wstring wide = text.toStdWString();
    DWORD written = 0;
    ::WriteConsoleW(console, wide.c_str(), static_cast<DWORD>(wide.size()), &written, nullptr);
    ::FreeConsole();
}

void KeepOutOfClipboardHistory(QMimeData& data) {
    // Qt puts a format named this way on the clipboard as the registered Windows format of
    // that name. Monitoring programs skip data that has the first at all; the clipboard
    // history and cloud clipboard skip it when the second holds the DWORD 0.
    const QByteArray zero(4, '\0');
    data.setData(QStringLiteral("application/x-qt-windows-mime;value=\""
                                "ExcludeClipboardContentFromMonitorProcessing\""),
                 zero);
    data.setData(
        QStringLiteral("application/x-qt-windows-mime;value=\"CanIncludeInClipboardHistory\""),
        zero);
}

} // namespace tpconf::systemdesktop
