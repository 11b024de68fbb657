/*
 * Paints a 33-pixel square that pictures what a channel's level means, and lets a right click set
 * the level from a preset. paintEvent chooses by channel type: nothing for pan or tilt, or the
 * colour group's mix read from the work buffer at the stored addresses. A colour dimmer gets a
 * blend between the channel's min and max colours. Any other type gets the icon of the preset
 * found for ucValue, or a placeholder. A menu action goes through OnContextMenu to ChoosePreset,
 * which sets ucValue to the preset's default and emits presetChanged.
 */
#include "profiles/dmxpresetctrl.h"

#include "model/dmxbuffer.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/gtprofiletypes.h"
#include "model/gtpreset.h"
#include "model/mergecolor.h"
#include "model/show.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace
{
const QColor kBack(200, 200, 215);
const QColor kFrame(160, 160, 160);
const QRect kIconRect(4, 4, 24, 24);
} // namespace

CDmxPresetCtrl::CDmxPresetCtrl(int universe, QWidget* parent) : QWidget(parent), nUniverse(universe)
{
    setFixedSize(33, 33);
}

QPixmap CDmxPresetCtrl::PlaceholderPixmap()
{
    // Kept for the life of the process: a pixmap must not outlive the application object.
    static const QPixmap* placeholder = []
    {
        auto* pixmap = new QPixmap(24, 24);
        pixmap->fill(QColor(228, 228, 234));
        QPainter painter(pixmap);
        painter.setPen(QPen(kFrame, 1, Qt::DashLine));
        painter.drawRect(0, 0, 23, 23);
        painter.setPen(QColor(120, 120, 130));
        QFont font = painter.font();
        font.setPixelSize(14);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("?"));
        return pixmap;
    }();
    return *placeholder;
}

int CDmxPresetCtrl::Level(int address) const
{
    if (!pShow)
        return 0;
    // Reads the work buffer, the one the faders write, so the square follows edited levels.
    return GTDmxRead(pShow->workDmxArray, pShow->nNbUniverses, nUniverse, address);
}

void CDmxPresetCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBack);
    painter.setPen(kFrame);

    if (pChannel && pProfile)
    {
        const gtChannelType type = pChannel->nType;
        if (type == gtChannelPan || type == gtChannelTilt)
        {
            // A position has no picture.
        }
        else if (IsColorChannelType(type))
        {
            // Only a channel of a colour group shows a colour: it is the whole group's.
            if (nRedAddr >= 0 && nGreenAddr >= 0 && nBlueAddr >= 0)
            {
                // Colours come from the buffer rather than ucValue, so every square of a group
                // shows the same mix whichever member moved.
                int c[3] = {Level(nRedAddr), Level(nGreenAddr), Level(nBlueAddr)};
                if (bCMY)
                {
                    // CMY levels are inverted into RGB. A cyan level of 255 gives red 0.
                    for (int& v : c)
                        v = 255 - v;
                }
                QColor colour(c[0], c[1], c[2]);
                if (nWhiteAddr >= 0)
                {
                    const int w = Level(nWhiteAddr);
                    // White is passed to MergeColor as a grey of its own level.
                    colour = MergeColor(colour, QColor(w, w, w), true);
                }
                painter.fillRect(rect(), colour);
            }
        }
        else if (type == gtChannelColorDimmer)
        {
            if (nRedAddr >= 0)
            {
                // The level blends min into max linearly. At level 51, t is 0.2, so a red of 0 at
                // min and 200 at max gives 40.
                const float t = Level(nRedAddr) / 255.0f;
                const QColor& lo = pChannel->clrColorMin;
                const QColor& hi = pChannel->clrColorMax;
                const QColor colour(int(lo.red() * (1 - t) + hi.red() * t),
                                    int(lo.green() * (1 - t) + hi.green() * t),
                                    int(lo.blue() * (1 - t) + hi.blue() * t));
                painter.fillRect(rect(), colour);
            }
        }
        else if (CGTPreset* preset = pChannel->GetPresetFromDmx(ucValue))
        {
            // A preset without a picture in the profile gets the placeholder, so it is never drawn
            // blank.
            QPixmap icon = pProfile->GetPixmap(pChannel, preset);
            if (icon.isNull())
                icon = PlaceholderPixmap();
            painter.drawPixmap(kIconRect, icon);
        }
    }

    painter.setBrush(Qt::NoBrush);
    // Width - 2 because the one-pixel outline adds a pixel, so the frame ends on the last column
    // and row.
    painter.drawRect(0, 0, width() - 2, height() - 2);
}

QMenu* CDmxPresetCtrl::CreatePresetMenu()
{
    if (!pChannel || pChannel->presetArray.isEmpty())
        return nullptr;
    auto* menu = new QMenu(this);
    const QList<CGTPreset*>& presets = pChannel->presetArray;
    // Walked backwards so the last preset comes first. Each action's data keeps the preset's own
    // index, so the order does not affect which preset is chosen.
    for (qsizetype i = presets.size() - 1; i >= 0; --i)
    {
        QPixmap icon = pProfile ? pProfile->GetPixmap(pChannel, presets[i]) : QPixmap();
        if (icon.isNull())
            icon = PlaceholderPixmap();
        QAction* action = menu->addAction(QIcon(icon), presets[i]->strName);
        action->setData(int(i));
        // OnContextMenu reads the index back from the sending action.
        connect(action, &QAction::triggered, this, &CDmxPresetCtrl::OnContextMenu);
    }
    return menu;
}

void CDmxPresetCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton)
        return;
    // The square may be rebuilt while the menu is up: the menu goes with it then.
    QPointer<QMenu> menu = CreatePresetMenu();
    if (!menu)
        return;
    // exec blocks until the menu closes. If the square and its menu were deleted meanwhile, the
    // guarded pointer is null and the delete does nothing.
    menu->exec(event->globalPosition().toPoint());
    delete menu;
}

void CDmxPresetCtrl::OnContextMenu()
{
    if (auto* action = qobject_cast<QAction*>(sender()))
        ChoosePreset(action->data().toInt());
}

void CDmxPresetCtrl::ChoosePreset(int index)
{
    if (!pChannel || index < 0 || index >= pChannel->presetArray.size())
        return;
    // The square then shows whatever preset GetPresetFromDmx finds for this default level.
    ucValue = pChannel->presetArray[index]->ucDmxDefault;
    update();
    // The slider column receives this signal and moves its spin box and slider to the same level.
    emit presetChanged(ucValue);
}
