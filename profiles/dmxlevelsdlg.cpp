#include "profiles/dmxlevelsdlg.h"

CDMXLevelsDlg::CDMXLevelsDlg(QWidget* parent) : QDialog(parent) {}

void CDMXLevelsDlg::OnTimer() {}
