// Writes the starter profile library into a library folder; the repository keeps its output in
// resources/WorkFolder/Profiles. Run it again after a change of the profiles or of the file format:
//     GTMakeLibrary resources/WorkFolder/Profiles
#include "tools/engine/genericlibrary.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: GTMakeLibrary PROFILES_FOLDER\n");
        return 2;
    }
    const QString folder =
        QDir(QString::fromLocal8Bit(argv[1])).filePath(QLatin1String(GenericLibrary::Folder));
    if (!GenericLibrary::Write(folder))
    {
        std::fprintf(stderr, "GTMakeLibrary: cannot write %s\n", qPrintable(folder));
        return 1;
    }
    return 0;
}
