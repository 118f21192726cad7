// Stands for a second editor: takes the lock of a project and keeps it until
// its input is closed (or it is killed).
//
//     editor_lock_holder <project path> <lock folder>
#include "editor/document/ProjectLock.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The real editor names itself so; the lock must hold whatever the name.
    QCoreApplication::setApplicationName(QStringLiteral("QV5200"));
    if (argc != 3)
        return 1;
    CProjectLock lock(QString::fromLocal8Bit(argv[2]));
    if (lock.TryAcquire(QString::fromLocal8Bit(argv[1])) != CProjectLock::EResult::Taken)
        return 2;
    std::puts("locked");
    std::fflush(stdout);
    while (std::getchar() != EOF) {}
    return 0;
}
