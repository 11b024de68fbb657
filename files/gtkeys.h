#pragma once

#include <QByteArray>
#include <QtGlobal>

// The keys and codes that the interface protocol and the file formats depend on, in one place.
// Each has a built-in default and can be overridden from the environment, so that the values of a
// real interface family can be supplied without rebuilding. None of them is ever logged.
namespace GTKeys
{
// AES-128 key of the interface packets (16 bytes). GT_AES_KEY: 32 hexadecimal digits.
QByteArray AesKey();

// Offset added to every byte of the shifted file container (modulo 256). GT_SHIFT_OFFSET: 0..255.
// The default turns no UTF-8 byte into 0 (only 0xF9, never part of UTF-8, would wrap to 0).
quint8 ShiftOffset();

// Reads an override: the environment variable's bytes when it holds exactly the given number of
// hexadecimal bytes, else the default.
QByteArray HexOverride(const char* variable, const QByteArray& defaultValue);
// Reads an integer override within [min, max], else the default.
qint64 IntOverride(const char* variable, qint64 defaultValue, qint64 min, qint64 max);
} // namespace GTKeys
