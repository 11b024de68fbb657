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

// 16-byte code that asks an interface's firmware to hand over to its boot loader (payload of the
// boot request frame). GT_BOOT_REQUEST_CODE: 32 hexadecimal digits.
QByteArray BootRequestCode();

// Offset added to every byte of the shifted file container (modulo 256). GT_SHIFT_OFFSET: 0..255.
// The default turns no UTF-8 byte into 0 (only 0xF9, never part of UTF-8, would wrap to 0).
quint8 ShiftOffset();

// The ARA file cipher: three shift registers R1, R2, R3, each with a 32-bit seed, a feedback mask
// and a keep mask (its set mask is the 32-bit complement of the keep mask). GT_ARA_SEEDS,
// GT_ARA_FEEDBACK, GT_ARA_KEEP: 24 hexadecimal digits each, the three values big-endian in order.
quint32 AraSeed(int reg);
quint32 AraFeedbackMask(int reg);
quint32 AraKeepMask(int reg);
// The key the cipher uses when given none (12 bytes). GT_ARA_DEFAULT_KEY: 24 hexadecimal digits.
QByteArray AraDefaultKey();
// The key of the cipher file tool, nine lower-case ASCII letters. GT_ARA_TOOL_KEY: nine letters.
QByteArray AraToolKey();

// Reads an override: the environment variable's bytes when it holds exactly the given number of
// hexadecimal bytes, else the default.
QByteArray HexOverride(const char* variable, const QByteArray& defaultValue);
// Reads an integer override within [min, max], else the default.
qint64 IntOverride(const char* variable, qint64 defaultValue, qint64 min, qint64 max);
} // namespace GTKeys
