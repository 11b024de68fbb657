/*
 * Fills a loop editor with 256 entries: entry 0 is the always-loop text, and entry n reads "n
 * loops" for 1 to 255. The entries carry no item data, so the cell is matched and written by its
 * text alone.
 */
#include "scenes/comboloopdelegate.h"

#include "files/gttranslate.h"

#include <QComboBox>

CComboLoopDelegate::CComboLoopDelegate(QObject* parent) : CComboBoxDelegate(parent) {}

QWidget* CComboLoopDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(CComboBoxDelegate::createEditor(parent, option, index));
    QStringList entries;
    entries.reserve(256);
    entries << CGTTranslate::GetGTWord(TxtAlwaysLoop);
    const QString loops = CGTTranslate::GetGTWord(TxtLoops);
    for (int n = 1; n <= 255; ++n)
        entries << QStringLiteral("%1 %2").arg(n).arg(loops);
    combo->addItems(entries);
    return combo;
}
