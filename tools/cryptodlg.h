#pragma once

#include <QDialog>

// A maintenance dialog for profile files and folders of profiles: shifted, decoded, UTF-16 and
// ciphered copies of one file, conversion of a tree of old profiles, and the list of the preset
// pictures that the profiles of a tree name but that do not exist. It works on files only and never
// touches the open show. The work itself is done by CProfileLibrary and the file tools.
class CCryptoDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CCryptoDlg(QWidget* parent = nullptr);
    ~CCryptoDlg() override;

    // A known old preset picture path becomes the current picture that stands for it.
    static void ReplaceMissingPreset(QString& path);

public slots:
    void OnEncode();
    void OnDecode();
    void OnCopy();
    void OnAraCrypt();
    void OnConvertProfiles();
    void OnSearchPresets();
};
