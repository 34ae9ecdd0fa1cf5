#include "TpdCommands.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    tpconf::TpdCommands commands(stdout, stderr);
    return commands.run(app.arguments().mid(1));
}
