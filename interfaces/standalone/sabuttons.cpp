/*
 * Draws and drives the ten memory buttons of a stand-alone page. Update fills buttonSceneArray
 * from the show's memory scenes, resizeEvent lays out a two-row grid of button and name-strip
 * rectangles, and paintEvent draws both. Drags are accepted only while the page's nDragSource
 * marks one of its own scene tables. A drop puts the page's current scene on a button, first
 * clearing it from any other, and tells the page through SetCurSceneButton. A right click opens a
 * menu whose action carries the button index; OnRemoveScene clears that button, tells the page and
 * marks the main window modified.
 */
#include "interfaces/standalone/sabuttons.h"

#include "base/picturenames.h"
#include "files/gttranslate.h"
#include "interfaces/standalone/satablewnd.h"
#include "interfaces/standalone/standalonewnd.h"
#include "model/scene.h"
#include "model/show.h"
#include "widgets/panelhost.h"

#include <QDropEvent>
#include <QMenu>
#include <QPainter>

namespace
{
// The pictures, pens and fonts of the buttons, made once.
struct CButtonPictures
{
    QPixmap button{QLatin1String(GTPictures::SaButton)};
    QPixmap disabled{QLatin1String(GTPictures::SaButtonDisabled)};
    QPixmap selected{QLatin1String(GTPictures::SaButtonSel)};
    QPen grey{QColor(160, 160, 160)};
    QPen black{Qt::black};
    QFont number{QStringLiteral("Arial"), 12};
    QFont name{QStringLiteral("Arial"), 8};
};

// Built on the first call and shared by every button widget, so the pixmaps are loaded once.
const CButtonPictures& Pictures()
{
    static const CButtonPictures pictures;
    return pictures;
}

// A flagged scene with no steps is never placed on a button.
bool IsMemoryScene(const CScene* scene)
{
    return scene->bMemory && !scene->stepArray.isEmpty();
}
} // namespace

CSaButtons::CSaButtons(QWidget* parent)
    : QWidget(parent), pStandAloneWnd(qobject_cast<CStandAloneWnd*>(parent))
{
    setAcceptDrops(true);
    Update(false);
}

// Show order decides clashes, and a button number outside 0 to 9, such as -1 for none, keeps the
// scene off every button; with no show all ten stay empty.
void CSaButtons::Update(bool repaint)
{
    buttonSceneArray.fill(nullptr);
    if (pShow)
        for (CScene* scene : pShow->sceneArray)
            if (IsMemoryScene(scene) && scene->saTrigger.nButton >= 0 && scene->saTrigger.nButton <= 9)
                buttonSceneArray[size_t(scene->saTrigger.nButton)] = scene;
    // Without repaint, the new assignments appear only at the next paint.
    if (repaint)
        update();
}

void CSaButtons::ResetAllTriggers()
{
    buttonSceneArray.fill(nullptr);
    update();
}

// Compares pointers and clears every slot holding the scene, not just the first. The drop relies
// on this so that a scene ends on a single button.
void CSaButtons::ResetSceneTrigger(CScene* scene, bool repaint)
{
    for (CScene*& held : buttonSceneArray)
        if (held == scene)
            held = nullptr;
    if (repaint)
        update();
}

// bEnabled, not the QWidget state, is what paintEvent and the event handlers test. The early
// return saves a repaint when nothing changes.
void CSaButtons::SetEnabled(bool enabled)
{
    if (enabled == bEnabled)
        return;
    bEnabled = enabled;
    setEnabled(enabled);
    update();
}

// Only the button squares count, not the name strips under them, so a point on a label gives -1.
int CSaButtons::ButtonAt(const QPoint& point) const
{
    for (int i = 0; i < 10; ++i)
        if (buttonRectArray[size_t(i)].contains(point))
            return i;
    return -1;
}

// Lays out a 300 by 120 block centred in the widget, in five columns 60 wide. Each button is 40 by
// 40, inset 10 in its column, with a 60 by 20 strip under it; the second row is 60 lower. For a
// 400 by 200 widget, left is 50 and top 40, so button 1 spans x 60 to 99 and y 40 to 79, and
// button 6 starts at y 100.
void CSaButtons::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int top = (height() - 120) / 2;
    const int left = (w - 300) / 2;
    for (int k = 0; k < 5; ++k)
    {
        const int x = left + 60 * k;
        buttonRectArray[size_t(k)] = QRect(QPoint(x + 10, top), QPoint(x + 49, top + 39));
        buttonRectArray[size_t(k + 5)] = QRect(QPoint(x + 10, top + 60), QPoint(x + 49, top + 99));
        labelRectArray[size_t(k)] = QRect(QPoint(x, top + 40), QPoint(x + 59, top + 59));
        labelRectArray[size_t(k + 5)] = QRect(QPoint(x, top + 100), QPoint(x + 59, top + 119));
    }
    // The outer strips of each row reach the widget's edges.
    for (int first : {0, 5})
    {
        labelRectArray[size_t(first)].setLeft(0);
        labelRectArray[size_t(first + 4)].setRight(w - 1);
    }
    update();
}

void CSaButtons::paintEvent(QPaintEvent*)
{
    const CButtonPictures& pictures = Pictures();
    QPainter painter(this);
    for (int i = 0; i < 10; ++i)
    {
        const QRect& button = buttonRectArray[size_t(i)];
        const QRect& label = labelRectArray[size_t(i)];
        // The button a drag hovers over is shown with the selected picture; every button is shown
        // with the disabled picture while the widget is off.
        const QPixmap& picture = !bEnabled           ? pictures.disabled
                                 : i == nHoverButton ? pictures.selected
                                                     : pictures.button;
        painter.drawPixmap(button.topLeft(), picture);
        painter.setPen(pictures.black);
        painter.setFont(pictures.number);
        painter.drawText(button, Qt::AlignCenter, QString::number(i + 1));
        // Numbers are drawn in every state, but scene names only while enabled.
        if (bEnabled && buttonSceneArray[size_t(i)])
        {
            // A long name is shortened to its strip rather than run over the neighbours.
            painter.setFont(pictures.name);
            const QString name = painter.fontMetrics().elidedText(buttonSceneArray[size_t(i)]->GetName(),
                                                                  Qt::ElideRight, label.width() - 8);
            painter.drawText(label, Qt::AlignCenter, name);
        }
        // Every strip gets a grey frame, even an empty one.
        painter.setPen(pictures.grey);
        painter.drawRect(label.adjusted(0, 0, -1, -1));
    }
    painter.setPen(pictures.grey);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CSaButtons::mousePressEvent(QMouseEvent* event)
{
    // The menu opens only on a right click over an enabled button that holds a scene.
    if (!bEnabled || event->button() != Qt::RightButton)
        return;
    const int button = ButtonAt(event->position().toPoint());
    if (button < 0 || !buttonSceneArray[size_t(button)])
        return;
    auto* menu = new QMenu(this);
    // The menu deletes itself once closed. The action stores the button index so the slot knows
    // which button to clear.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* remove =
        menu->addAction(QIcon(QLatin1String(GTPictures::Remove)), CGTTranslate::GetGTWord(TxtRemove));
    remove->setData(button);
    connect(remove, &QAction::triggered, this, &CSaButtons::OnRemoveScene);
    menu->popup(event->globalPosition().toPoint());
}

void CSaButtons::OnRemoveScene()
{
    const auto* action = qobject_cast<const QAction*>(sender());
    if (!action)
        return;
    const int button = action->data().toInt();
    // The index is read back from the action's data, so it is range-checked again before indexing
    // the array.
    if (button < 0 || button > 9)
        return;
    CScene* scene = buttonSceneArray[size_t(button)];
    if (!scene)
        return;
    if (pStandAloneWnd)
        pStandAloneWnd->ResetSceneButton(scene);
    buttonSceneArray[size_t(button)] = nullptr;
    if (pMainWnd)
        pMainWnd->SetModified();
    update();
}

// nDragSource is nonzero only while one of the page's tables runs its drag. When Qt knows the
// source object, it must be a table of this same page. With no source object, the flag alone
// decides.
bool CSaButtons::FromSceneTable(const QDropEvent* event) const
{
    if (!pStandAloneWnd || pStandAloneWnd->nDragSource == 0)
        return false;
    if (const QObject* source = event->source())
    {
        const auto* table = qobject_cast<const CSaTableWnd*>(source);
        return table && table->pStandAloneWnd == pStandAloneWnd;
    }
    return true;
}

void CSaButtons::dragEnterEvent(QDragEnterEvent* event)
{
    if (bEnabled && FromSceneTable(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CSaButtons::dragMoveEvent(QDragMoveEvent* event)
{
    if (!bEnabled || !FromSceneTable(event))
    {
        event->ignore();
        return;
    }
    const int button = ButtonAt(event->position().toPoint());
    if (button != nHoverButton)
    {
        nHoverButton = button;
        update();
    }
    event->acceptProposedAction();
}

void CSaButtons::dragLeaveEvent(QDragLeaveEvent* event)
{
    // While disabled, a leave is neither handled nor accepted. Otherwise the hover is dropped so
    // that no button stays lit.
    if (!bEnabled)
        return;
    if (nHoverButton >= 0)
    {
        nHoverButton = -1;
        update();
    }
    event->accept();
}

void CSaButtons::dropEvent(QDropEvent* event)
{
    if (!bEnabled || !FromSceneTable(event))
    {
        event->ignore();
        return;
    }
    // The payload is not read: what is dropped is the page's current scene.
    const int button = ButtonAt(event->position().toPoint());
    CScene* scene = pStandAloneWnd->pCurSaScene;
    // A drop between buttons (-1), or with no current scene, changes no assignment, but the hover
    // is still cleared and the drop is accepted.
    if (button >= 0 && scene)
    {
        // Clearing first keeps a scene on one button: dropping the scene of button 2 onto button 5
        // empties 2 and fills 5.
        ResetSceneTrigger(scene, false);
        buttonSceneArray[size_t(button)] = scene;
        pStandAloneWnd->SetCurSceneButton(button);
    }
    nHoverButton = -1;
    update();
    event->acceptProposedAction();
}
