// Prints "FILE TYPE" for each file: the MIME type the desktop's database
// (found through XDG_DATA_DIRS) gives it by name and content, or, after
// --content, by content alone.
#include <QCoreApplication>
#include <QMimeDatabase>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QMimeDatabase db;
    QMimeDatabase::MatchMode mode = QMimeDatabase::MatchDefault;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == "--content") {
            mode = QMimeDatabase::MatchContent;
            continue;
        }
        std::printf("%s %s\n", argv[i], qPrintable(db.mimeTypeForFile(arg, mode).name()));
    }
    return 0;
}
