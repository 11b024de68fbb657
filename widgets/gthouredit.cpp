/*
 * Edits a time as two wrapping spin boxes, hours and minutes. Every change to either box emits
 * timeChanged with the combined time. setTime writes both boxes with their signals blocked and
 * then emits once, only if the time differs.
 */
#include "widgets/gthouredit.h"

#include <QBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>

namespace
{
QSpinBox* MakeBox(QWidget* parent, int max, const QString& suffix)
{
    auto* box = new QSpinBox(parent);
    box->setRange(0, max);
    box->setSingleStep(1);
    // Wrapping steps 59 minutes on to 0 without changing the hour, because the boxes are
    // independent.
    box->setWrapping(true);
    box->setSuffix(suffix);
    box->setMaximumHeight(18);
    return box;
}
} // namespace

CGTHourEdit::CGTHourEdit(QWidget* parent) : QWidget(parent)
{
    pEditHour = MakeBox(this, 23, QStringLiteral(" h"));
    pEditMin = MakeBox(this, 59, QStringLiteral(" m"));
    connect(pEditHour, &QSpinBox::valueChanged, this, &CGTHourEdit::OnEditHourChanged);
    connect(pEditMin, &QSpinBox::valueChanged, this, &CGTHourEdit::OnEditMinChanged);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pEditHour);
    layout->addWidget(pEditMin);
}

void CGTHourEdit::setTime(const QTime& time)
{
    // The shown time is kept, to tell afterwards whether the set changed anything.
    const QTime before = this->time();
    {
        // Both boxes change together: listeners see the new time only, never a mix of old and new.
        const QSignalBlocker blockHour(pEditHour);
        const QSignalBlocker blockMin(pEditMin);
        // An invalid time is shown as 0 h 0 m.
        pEditHour->setValue(time.isValid() ? time.hour() : 0);
        pEditMin->setValue(time.isValid() ? time.minute() : 0);
    }
    // The blocked boxes sent nothing, so this is the only signal a setTime gives.
    if (this->time() != before)
        emit timeChanged(this->time());
}

QTime CGTHourEdit::time() const
{
    // Seconds are always 0, and the box ranges keep the time valid.
    return QTime(pEditHour->value(), pEditMin->value());
}

void CGTHourEdit::OnEditHourChanged(int)
{
    // Sent for each box change, user edits included, with both boxes read.
    emit timeChanged(time());
}

void CGTHourEdit::OnEditMinChanged(int)
{
    emit timeChanged(time());
}
