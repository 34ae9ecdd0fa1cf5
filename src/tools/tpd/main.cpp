/*
 * Runs tpd on the arguments after the program name and returns its exit code.
 */
#include "StandardStreams.h"
#include "TpdCommands.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    tpconf::StandardStreams::useBinary();
    tpconf::TpdCommands commands(stdout, stderr);
    return commands.run(app.arguments().mid(1));
}
