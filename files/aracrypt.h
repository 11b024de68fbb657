#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A stream cipher of three linear feedback shift registers: R1 decides, bit by bit, whether R2 or
// R3 steps, and the keystream bit is the exclusive-or of their last outputs. Seeds, masks and the
// default key come from GTKeys. Under the same key and start the transformation is its own
// inverse for every byte other than 0, and it never turns a byte into 0.
class CARACrypt
{
public:
    CARACrypt();
    virtual ~CARACrypt() = default;

    // Mixes a key (the default key when empty) into the registers, on top of what they hold.
    virtual void SetKey(const QString& key);
    // Enciphers one byte in place; the registers advance by eight steps.
    virtual void TransformChar(uchar& byte);
    // SetKey(key), then out = text in the system's 8-bit encoding with every byte transformed.
    virtual void TransformString(const QString& key, const QString& text, QByteArray& out);

protected:
    quint64 ulReg1, ulReg2, ulReg3;
    quint64 ulMask1, ulMask2, ulMask3;
    quint64 ulKeep1, ulKeep2, ulKeep3;
    quint64 ulSet1, ulSet2, ulSet3;
};
