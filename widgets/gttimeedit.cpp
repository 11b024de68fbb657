/*
 * Edits a time with three wrapping spin boxes for minutes, seconds and milliseconds, and combines
 * them into a QTime by splitting the total minutes into hours and minutes. Each box's valueChanged
 * re-emits timeChanged with the combined time. setTime writes all three boxes with their signals
 * blocked and emits at most once. Milliseconds step by 40, and typed values are snapped down to a
 * multiple of 40 when editing finishes.
 */
#include "widgets/gttimeedit.h"

#include <QBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>

namespace
{
QSpinBox* MakeBox(QWidget* parent, int max, int step, const QString& suffix)
{
    auto* box = new QSpinBox(parent);
    box->setRange(0, max);
    box->setSingleStep(step);
    box->setWrapping(true);
    box->setSuffix(suffix);
    box->setMaximumHeight(18);
    return box;
}
} // namespace

CGTTimeEdit::CGTTimeEdit(QWidget* parent, bool full) : QWidget(parent)
{
    // The full form allows 1439 minutes, which is 23 h 59 min.
    pEditMin = MakeBox(this, full ? 23 * 60 + 59 : 42, 1, QStringLiteral(" m"));
    pEditSec = MakeBox(this, 59, 1, QStringLiteral(" s"));
    // 960 is the last multiple of 40 below 1000, so stepping up from 960 wraps to 0.
    pEditMs = MakeBox(this, 960, 40, QString());
    connect(pEditMin, &QSpinBox::valueChanged, this, &CGTTimeEdit::OnEditMinChanged);
    connect(pEditSec, &QSpinBox::valueChanged, this, &CGTTimeEdit::OnEditSecChanged);
    connect(pEditMs, &QSpinBox::valueChanged, this, &CGTTimeEdit::OnEditMsChanged);
    connect(pEditMs, &QSpinBox::editingFinished, this, &CGTTimeEdit::OnEditMsFinished);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pEditMin);
    layout->addWidget(pEditSec);
    layout->addWidget(pEditMs);
}

// Example: 125 minutes, 7 s and 80 ms give 02:05:07.080.
QTime CGTTimeEdit::MakeTime(int minutes, int seconds, int ms) const
{
    return QTime(minutes / 60, minutes % 60, seconds, ms);
}

void CGTTimeEdit::setTime(const QTime& time)
{
    const QTime before = this->time();
    {
        // The three boxes change together: listeners see the new time only.
        const QSignalBlocker blockMin(pEditMin);
        const QSignalBlocker blockSec(pEditSec);
        const QSignalBlocker blockMs(pEditMs);
        // A wrapping box would turn a value above its top into 0: clamp first.
        const bool valid = time.isValid();
        pEditMin->setValue(qMin(valid ? time.hour() * 60 + time.minute() : 0, pEditMin->maximum()));
        pEditSec->setValue(valid ? time.second() : 0);
        pEditMs->setValue(qMin(valid ? time.msec() : 0, pEditMs->maximum()));
    }
    if (this->time() != before)
        emit timeChanged(this->time());
}

QTime CGTTimeEdit::time() const
{
    return MakeTime(pEditMin->value(), pEditSec->value(), pEditMs->value());
}

void CGTTimeEdit::OnEditMinChanged(int)
{
    emit timeChanged(time());
}

void CGTTimeEdit::OnEditSecChanged(int)
{
    emit timeChanged(time());
}

void CGTTimeEdit::OnEditMsChanged(int v)
{
    // Typed digits count in whole steps of 40 ms even before the box is left.
    emit timeChanged(MakeTime(pEditMin->value(), pEditSec->value(), (v / 40) * 40));
}

void CGTTimeEdit::OnEditMsFinished()
{
    // Example: a typed 95 becomes 80. That setValue fires valueChanged, which announces 80 again;
    // nothing is sent if the value was already a multiple of 40.
    pEditMs->setValue((pEditMs->value() / 40) * 40);
}
