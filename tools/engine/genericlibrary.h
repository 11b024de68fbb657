#pragma once

#include <QString>
#include <QStringList>

// The starter profile library that ships in the working folder: the manufacturer folder "Generic"
// with a dimmer, an RGB and an RGBW fixture and a 16-bit moving head, built in the profile model
// and written with its SaveAs, so that the files always carry the current profile format.
namespace GenericLibrary
{
// The manufacturer folder, under the library folder "Profiles".
inline constexpr char Folder[] = "Generic";
// The profile file names, in the order the library lists them.
QStringList FileNames();
// Writes every profile into folder (made when missing); false when one could not be written.
bool Write(const QString& folder);
} // namespace GenericLibrary
