#pragma once

#include <QtGlobal>
#include <memory>

// AES-128 (ECB) of the frames under the key shared with the interface firmware: the header block
// (bytes 10-25) and then each whole 16-byte payload block, in place, in ascending order.
class CUsbCipher
{
public:
    CUsbCipher();
    ~CUsbCipher();
    CUsbCipher(const CUsbCipher&) = delete;
    CUsbCipher& operator=(const CUsbCipher&) = delete;

    // frame holds at least 26 + payloadLength bytes.
    void Encrypt(uchar* frame, int payloadLength);
    void Decrypt(uchar* frame, int payloadLength);

private:
    struct Contexts;
    std::unique_ptr<Contexts> m_contexts;
};
