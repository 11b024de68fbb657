/*
 * Implements the three-register cipher. The constructor loads seeds and masks, SetKey shifts key
 * bytes into the registers, and TransformChar draws eight keystream bits for each byte. Nothing
 * resets the registers between calls, so each key and each byte continues from the state the
 * previous call left.
 */
#include "files/aracrypt.h"

#include "base/gtkeys.h"

namespace
{
// One step of a register; returns its output bit.
bool Step(quint64& reg, quint64 mask, quint64 keep, quint64 set)
{
    if (reg & 1)
    {
        reg = ((reg ^ mask) >> 1) | set;
        return true;
    }
    reg = (reg >> 1) & keep;
    return false;
}
} // namespace

CARACrypt::CARACrypt()
{
    ulReg1 = GTKeys::AraSeed(0);
    ulReg2 = GTKeys::AraSeed(1);
    ulReg3 = GTKeys::AraSeed(2);
    ulMask1 = GTKeys::AraFeedbackMask(0);
    ulMask2 = GTKeys::AraFeedbackMask(1);
    ulMask3 = GTKeys::AraFeedbackMask(2);
    ulKeep1 = GTKeys::AraKeepMask(0);
    ulKeep2 = GTKeys::AraKeepMask(1);
    ulKeep3 = GTKeys::AraKeepMask(2);
    ulSet1 = quint32(~quint32(ulKeep1));
    ulSet2 = quint32(~quint32(ulKeep2));
    ulSet3 = quint32(~quint32(ulKeep3));
}

void CARACrypt::SetKey(const QString& key)
{
    QByteArray bytes = key.isEmpty() ? GTKeys::AraDefaultKey() : key.toLocal8Bit();
    if (bytes.isEmpty())
        return;
    // Repeats the key until it has 12 bytes, four for each register: a key "ab" becomes
    // "abababababab".
    for (qsizetype i = 0; bytes.size() < 12; ++i)
        bytes.append(bytes[i]);
    // Sign-extended bytes: a byte of 128 or more sets every bit above its own eight.
    auto word = [&bytes](int i) { return quint64(qint64(qint8(bytes[i]))); };
    for (int i = 0; i < 4; ++i)
    {
        ulReg1 = (ulReg1 << 8) | word(i);
        ulReg2 = (ulReg2 << 8) | word(4 + i);
        ulReg3 = (ulReg3 << 8) | word(8 + i);
    }
    // A zero register would stay zero: its low bit is 0, so every step only shifts zeros. It falls
    // back to its seed instead.
    if (!ulReg1)
        ulReg1 = GTKeys::AraSeed(0);
    if (!ulReg2)
        ulReg2 = GTKeys::AraSeed(1);
    if (!ulReg3)
        ulReg3 = GTKeys::AraSeed(2);
}

void CARACrypt::TransformChar(uchar& byte)
{
    // out2 and out3 start as the registers' current low bits. Each keeps its last value while the
    // other register steps.
    bool out2 = ulReg2 & 1;
    bool out3 = ulReg3 & 1;
    uchar k = 0;
    for (int i = 0; i < 8; ++i)
    {
        k = uchar(k << 1);
        if (ulReg1 & 1)
        {
            ulReg1 = ((ulReg1 ^ ulMask1) >> 1) | ulSet1;
            out2 = Step(ulReg2, ulMask2, ulKeep2, ulSet2);
        }
        else
        {
            ulReg1 = (ulReg1 >> 1) & ulKeep1;
            out3 = Step(ulReg3, ulMask3, ulKeep3, ulSet3);
        }
        k |= uchar(out2 ^ out3);
    }
    // When the byte equals the keystream byte, the exclusive-or would give 0, so the byte is left
    // as it is: 0x41 under a keystream byte of 0x41 stays 0x41.
    if (byte ^ k)
        byte ^= k;
}

void CARACrypt::TransformString(const QString& key, const QString& text, QByteArray& out)
{
    SetKey(key);
    out = text.toLocal8Bit();
    for (char& c : out)
    {
        uchar byte = uchar(c);
        TransformChar(byte);
        c = char(byte);
    }
}
