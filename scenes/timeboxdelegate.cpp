#include "scenes/timeboxdelegate.h"

#include "model/timetext.h"
#include "widgets/gttimeedit.h"

#include <QSpinBox>

namespace
{
const char* const kInitialTime = "gtInitialTime";
constexpr int kDayMs = 24 * 3600 * 1000;
} // namespace

CTimeBoxDelegate::CTimeBoxDelegate(QObject* parent) : QItemDelegate(parent) {}

QWidget* CTimeBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex&) const
{
    auto* editor = new CGTTimeEdit(parent, true);
    editor->setAutoFillBackground(true);
    // Typing goes to the minutes first.
    editor->setFocusProxy(editor->pEditMin);
    return editor;
}

void CTimeBoxDelegate::setEditorData(QWidget* widget, const QModelIndex& index) const
{
    auto* editor = qobject_cast<CGTTimeEdit*>(widget);
    if (!editor)
        return;
    int ms = 0;
    if (!GTParseTime(index.data(Qt::EditRole).toString(), ms) || ms >= kDayMs)
        ms = 0;
    editor->setTime(QTime::fromMSecsSinceStartOfDay(ms));
    editor->setProperty(kInitialTime, editor->time());
}

void CTimeBoxDelegate::setModelData(QWidget* widget, QAbstractItemModel* model,
                                    const QModelIndex& index) const
{
    auto* editor = qobject_cast<CGTTimeEdit*>(widget);
    if (!editor)
        return;
    const QTime time = editor->time();
    if (!time.isValid() || time == editor->property(kInitialTime).toTime())
        return;
    model->setData(index, GTFormatTime(time.msecsSinceStartOfDay()), Qt::EditRole);
}

void CTimeBoxDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const
{
    // Three spin boxes do not fit a narrow column: the editor takes the width it needs to stay
    // readable, over the cells to its right (or to its left at the edge of the view).
    QRect rect = option.rect;
    rect.setWidth(qMax(rect.width(), editor->sizeHint().width()));
    if (const QWidget* parent = editor->parentWidget(); parent && rect.right() > parent->width() - 1)
        rect.moveRight(qMax(parent->width() - 1, option.rect.right()));
    if (rect.left() < 0)
        rect.moveLeft(0);
    editor->setGeometry(rect);
}
