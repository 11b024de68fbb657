#pragma once

#include "files/gttranslate.h"
#include "files/inifile.h"
#include "interfaces/saconfig.h"
#include "interfaces/standalone/standalonewnd.h"
#include "model/fixturelevels.h"
#include "model/scene.h"
#include "model/step.h"
#include "tests/interfaces/usbfixture.h"
#include "tests/support/fakepanelhost.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testshow.h"

#include <QMimeData>
#include <QtTest>
#include <memory>

// The page's texts in English, from the compiled-in tables.
inline void UseEnglishTexts()
{
    CGTTranslate::SetResFolder(QStringLiteral(":/GTProject/Resources/"));
    CGTTranslate::SetLanguage(0);
}

// The payload of a row dragged from an item view of this program.
inline const QString kRowPayload = QStringLiteral("application/x-qabstractitemmodeldatalist");

// A drag that enters the widget and drops at pos, as the window system delivers it: the drop comes
// only when the entry was accepted. True when the drop was accepted.
inline bool DragAndDrop(QWidget* target, const QPoint& pos, const QString& format = kRowPayload)
{
    QMimeData data;
    data.setData(format, QByteArray("row"));
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(pos, actions, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(pos, actions, &data, Qt::LeftButton, Qt::NoModifier);
    move.setAccepted(false);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(pos), actions, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// Interfaces, a show, the settings, a host and a prompt for one stand-alone page. The clock comes
// first and goes last.
struct CPageFixture
{
    CUsbFixture usb;
    CTestShow t;
    CIniFile ini;
    CIniFile* previousIni;
    CFakePanelHost host;
    CScriptedPrompt prompt;
    std::unique_ptr<CStandAloneWnd> page;

    explicit CPageFixture(int universes = 2) : t(universes), previousIni(pIniFile) { pIniFile = &ini; }
    ~CPageFixture()
    {
        page.reset();
        pIniFile = previousIni;
    }

    // Virtual interfaces of these families (1 one-universe, 2 stand-alone), opened in order.
    bool Open(const QList<int>& families)
    {
        for (int k = 0; k < families.size(); ++k)
            FtVirtualBackEnd().AddNumbered(k + 1, families[k]);
        if (usb.OpenAll() != families.size())
            return false;
        usb.manager.SetDefaultUniverses(t.show.nNbUniverses);
        return true;
    }
    CStandAloneWnd* Page()
    {
        page = std::make_unique<CStandAloneWnd>(&usb.manager);
        return page.get();
    }
    // A page on screen, so that its widgets have their sizes; null when it could not be shown.
    CStandAloneWnd* ShownPage()
    {
        Page()->show();
        return QTest::qWaitForWindowExposed(page.get()) ? page.get() : nullptr;
    }
    CSaConfig* Config(int i) const { return usb.manager.listDevices[i]->pSaConfig; }
    // Stores a configuration record in interface i as an earlier write left it.
    void Store(int i, int mode, int io = 1)
    {
        usb.manager.saData.nMode = mode;
        usb.manager.saData.nIOConfig = io;
        usb.manager.saData.bSummerTime = false;
        QVERIFY(usb.manager.WriteStandAloneConfig(i));
    }
    // A scene at the end of the show's list with steps of the fixture's levels 10, 11 ...
    CScene* AddScene(const QString& name, CFixture* fixture, int steps = 2, bool memory = false)
    {
        CScene* scene = t.show.AddScene(int(t.show.sceneArray.size()), name);
        scene->bMemory = memory;
        for (int s = 0; s < steps; ++s)
        {
            CStep* step = new CStep(scene, false);
            CFixtureLevels* levels = new CFixtureLevels(fixture, scene, false);
            levels->levelArray.fill(char(10 + s));
            step->fixtLevelsArray.append(levels);
            scene->stepArray.append(step);
        }
        return scene;
    }
    CScene* AddMemoryScene(const QString& name, CFixture* fixture, int steps = 2)
    {
        return AddScene(name, fixture, steps, true);
    }
    // Clicks the scene's row in its table, which makes it the page's current scene.
    void Select(CScene* scene)
    {
        for (CSaTableWnd* table : {page->pSceneTable, page->pMemoryTable})
            if (const int row = int(table->rowScenes.indexOf(scene)); row >= 0)
                table->setCurrentCell(row, 1);
    }
    // Drags the scene's row onto the other table, as the user does.
    bool DragToOtherTable(CScene* scene)
    {
        Select(scene);
        const bool toMemory = !scene->bMemory;
        page->nDragSource = toMemory ? 1 : 2;
        CSaTableWnd* target = toMemory ? page->pMemoryTable : page->pSceneTable;
        return DragAndDrop(target->viewport(), QPoint(10, 10));
    }
};

// A page over a show of scenes named by their letters, each with one step (none when a "-"
// follows the letter), those in memory in capitals.
struct CTablesFixture : CPageFixture
{
    CFixture* par = nullptr;
    QList<CScene*> scenes;

    explicit CTablesFixture(const QString& letters)
    {
        par = t.Patch(t.Own(MakeTestProfile("R G B")), 0, 0);
        for (int i = 0; i < letters.size(); ++i)
        {
            if (letters[i] == QLatin1Char('-'))
                continue;
            const bool empty = i + 1 < letters.size() && letters[i + 1] == QLatin1Char('-');
            scenes << AddScene(letters[i].toUpper(), par, empty ? 0 : 1, letters[i].isUpper());
        }
    }
    CScene* Scene(const QString& name) const
    {
        for (CScene* scene : scenes)
            if (scene->GetName() == name)
                return scene;
        return nullptr;
    }
};
