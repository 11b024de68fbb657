#include "scenes/scenekeydlg.h"

CSceneKeyDlg::CSceneKeyDlg(QWidget* parent) : QDialog(parent) {}

void CSceneKeyDlg::MidiEvent(eMidiCmdType, int, int, int) {}
