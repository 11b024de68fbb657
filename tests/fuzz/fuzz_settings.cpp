// Arbitrary bytes as the settings file: the reader must not crash, must keep every setting in the
// range the program relies on, and what it writes back must read back to the same file.
#include "base/gtpaths.h"
#include "files/gttranslate.h"
#include "files/inifile.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The reader works on bytes; no settings file is ever opened here.
    CGTPaths::SetSettingsFile("/nonexistent/GTP.ini");
    // Language lines load their tables once, as in the program.
    CGTTranslate::SetResFolder(":/GTProject/Resources/");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CIniFile ini;
    ini.ReadData(QByteArray(reinterpret_cast<const char*>(data), int(size)));

    if (ini.nNbUniverses < 1 || ini.nNbUniverses > CIniFile::MAX_UNIVERSES)
        abort();
    if (ini.n2DViewRate < 1 || ini.n2DViewRate > 4 || ini.nButtonSize < 0 || ini.nButtonSize > 2)
        abort();
    if (ini.nLiveStart < 0 || ini.nLiveStart > 2 || ini.nLiveStartScene < -1)
        abort();
    if (ini.nSceneImageMode < 0 || ini.nSceneImageMode > 2 || ini.nProgImageMode < 0 ||
        ini.nProgImageMode > 2)
        abort();
    for (const LiveShortCut& shortCut : ini.liveShortCuts)
        if ((shortCut.nKey == -1) != shortCut.strName.isEmpty())
            abort();

    const QByteArray written = ini.WriteData();
    if (written.count('\n') != 19)
        abort();
    CIniFile again;
    again.ReadData(written);
    if (again.WriteData() != written)
        abort();
    return 0;
}
