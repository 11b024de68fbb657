/*
 * Holds two mbedTLS AES contexts, one set up for encryption and one for decryption with the same
 * 128-bit key, created in the constructor and freed in the destructor; Encrypt and Decrypt both go
 * through Blocks with the matching context.
 */
#include "interfaces/usbcipher.h"

#include "base/gtkeys.h"
#include "interfaces/usbpacket.h"

#include <mbedtls/aes.h>

struct CUsbCipher::Contexts
{
    mbedtls_aes_context enc;
    mbedtls_aes_context dec;
};

CUsbCipher::CUsbCipher() : m_contexts(new Contexts)
{
    const QByteArray key = GTKeys::AesKey();
    mbedtls_aes_init(&m_contexts->enc);
    mbedtls_aes_init(&m_contexts->dec);
    mbedtls_aes_setkey_enc(&m_contexts->enc, reinterpret_cast<const uchar*>(key.constData()), 128);
    mbedtls_aes_setkey_dec(&m_contexts->dec, reinterpret_cast<const uchar*>(key.constData()), 128);
}

CUsbCipher::~CUsbCipher()
{
    mbedtls_aes_free(&m_contexts->enc);
    mbedtls_aes_free(&m_contexts->dec);
}

namespace
{
// Works in place: first the 16-byte block at kSequence, then payloadLength / 16 whole blocks from
// kPayload. A tail under 16 bytes stays as it is, so a 40-byte payload changes only its first 32.
void Blocks(mbedtls_aes_context* context, int mode, uchar* frame, int payloadLength)
{
    mbedtls_aes_crypt_ecb(context, mode, frame + UsbPacket::kSequence, frame + UsbPacket::kSequence);
    uchar* payload = frame + UsbPacket::kPayload;
    for (int i = 0; i < payloadLength / 16; ++i)
        mbedtls_aes_crypt_ecb(context, mode, payload + 16 * i, payload + 16 * i);
}
} // namespace

void CUsbCipher::Encrypt(uchar* frame, int payloadLength)
{
    Blocks(&m_contexts->enc, MBEDTLS_AES_ENCRYPT, frame, payloadLength);
}

void CUsbCipher::Decrypt(uchar* frame, int payloadLength)
{
    Blocks(&m_contexts->dec, MBEDTLS_AES_DECRYPT, frame, payloadLength);
}
