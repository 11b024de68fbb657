#pragma once

#include "model/fixture.h"
#include "model/fixturelevels.h"
#include "model/fixtureprofile.h"
#include "model/scene.h"
#include "model/show.h"
#include "model/step.h"
#include "scenes/programswnd.h"
#include "scenes/scenelisttablewnd.h"
#include "scenes/sceneswnd.h"
#include "scenes/stepstablewnd.h"
#include "scenes/stepswnd.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/testshow.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTest>

#include <memory>

// The main window with its panels, without interfaces, in the main window's test environment.
struct CPanelFixture : CMainWindowFixture
{
    std::unique_ptr<GTProject> window;

    CPanelFixture() : window(new GTProject(QString())) { window->bModified = false; }
    ~CPanelFixture() { window.reset(); }

    CShow& show() { return window->theShow; }
    CScenesWnd* scenes() { return window->pScenesWnd; }
    CProgramsWnd* programs() { return window->pProgramsWnd; }
    CStepsWnd* sceneSteps() { return window->pSceneStepsWnd; }
    CStepsWnd* programSteps() { return window->pProgramStepsWnd; }

    void Tick(int ticks = 1) { CMainWindowFixture::Tick(window.get(), ticks); }

    // An RGB fixture at address (0-based) of universe 0, with every beam selected.
    CFixture* PatchRgb(int address)
    {
        CFixtureProfile* profile = MakeTestProfile("R G B");
        show().profileArray.append(profile);
        CFixture* fixture = show().AddFixture(address, 0, int(show().patchFixtArray.size()) + 1, -1,
                                              QString(), profile, false, false, nullptr);
        fixture->selBeamArray.fill(true);
        show().UpdateShow(true);
        return fixture;
    }

    // Appends a step holding these levels of the fixture to the scene, times in ms.
    static CStep* AddStep(CScene* scene, CFixture* fixture, const QByteArray& levels, int fade = 0,
                          int wait = 1000)
    {
        CStep* step = new CStep(scene, false);
        step->nFade = fade;
        step->nWait = wait;
        if (fixture)
        {
            auto* entry = new CFixtureLevels(fixture, scene, false);
            entry->levelArray = levels;
            step->fixtLevelsArray.append(entry);
        }
        scene->stepArray.append(step);
        scene->UpdateLen();
        return step;
    }

    // Texts of one column of a table, row by row.
    static QStringList Column(QTableWidget* table, int column)
    {
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row)
            texts << (table->item(row, column) ? table->item(row, column)->text() : QString("<none>"));
        return texts;
    }

    static QStringList Names(const QList<CScene*>& list)
    {
        QStringList names;
        for (const CScene* scene : list)
            names << scene->strName;
        return names;
    }

    // Drops what the main window records as dragged on a table, at a row (-1: below the rows).
    static bool Drop(QTableWidget* table, int row, bool control)
    {
        const int y = row < 0 ? 100000 : table->rowViewportPosition(row) + 5;
        QMimeData data;
        const Qt::KeyboardModifiers modifiers = control ? Qt::ControlModifier : Qt::NoModifier;
        // Entered first: a drop goes only to the widget that took the drag.
        QDragEnterEvent enter(QPoint(5, y), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                              modifiers);
        QCoreApplication::sendEvent(table->viewport(), &enter);
        QDropEvent event(QPointF(5, y), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(table->viewport(), &event);
        return event.isAccepted() && event.dropAction() == Qt::CopyAction;
    }
};
