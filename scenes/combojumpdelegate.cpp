/*
 * Builds the jump editor for one scene row from the show's scene list. The current jump is stored
 * under kCurrentData, so the base delegate opens on it by its data rather than by a scene name
 * that may repeat.
 */
#include "scenes/combojumpdelegate.h"

#include "files/gttranslate.h"
#include "model/scene.h"
#include "model/show.h"

#include <QComboBox>

CComboJumpDelegate::CComboJumpDelegate(QObject* parent) : CComboBoxDelegate(parent) {}

QWidget* CComboJumpDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    if (!pShow)
        return nullptr;
    const QList<CScene*>& scenes = pShow->sceneArray;
    const int row = index.row();
    if (row < 0 || row >= scenes.size())
        return nullptr;
    CScene* scene = scenes[row];
    // A scene that never ends has nothing to jump to.
    if (scene->nLoops == 0)
        return nullptr;
    auto* combo = static_cast<QComboBox*>(CComboBoxDelegate::createEditor(parent, option, index));
    combo->addItem(QString(), kNoJump);
    combo->addItem(CGTTranslate::GetGTWord(TxtNext), kNextJump);
    for (int i = 0; i < scenes.size(); ++i)
    {
        if (i != row)
            combo->addItem(scenes[i]->strName, i);
    }
    // Auto-jump takes precedence over a stored jump scene. A jump scene no longer in the list
    // gives indexOf -1, the same as kNoJump; row 1 jumping to list entry 3 opens on data 3.
    int current = kNoJump;
    if (scene->bAutoJump)
        current = kNextJump;
    else if (scene->pJumpScene)
        current = int(scenes.indexOf(scene->pJumpScene));
    combo->setProperty(kCurrentData, current);
    return combo;
}
