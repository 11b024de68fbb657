#pragma once

#include "files/xmldocument.h"
#include "files/xmlelement.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

class QIODevice;
class CGTChannel;
class CGTMode;
class CGTPreset;
class CGTProfile;

// How a document is stored in a file.
enum gtFileType : qint32
{
    gtFileXml = 0,      // XML text, UTF-8, indented by 4; no caller uses it
    gtFileShifted = 1,  // UTF-8 XML text, indented by 4, every byte raised by GTKeys::ShiftOffset()
    gtFileHexUtf16 = 2, // UTF-16 (FF FE, low byte first), indented by 1, as lower-case hex digits
    gtFileZipUtf16 = 3, // the same UTF-16 bytes through qCompress (4-byte big-endian length, zlib)
};

// Keeps a document's cursor for a scope: it goes back where it was found when the scope ends, so a
// reader may move it from element to element without putting it back by hand on every way out.
class CCursorKeeper
{
public:
    explicit CCursorKeeper(CXmlElement*& cursor) : m_cursor(cursor), m_saved(cursor) {}
    // Also moves the cursor onto an element for the scope.
    CCursorKeeper(CXmlElement*& cursor, CXmlElement* element) : CCursorKeeper(cursor) { cursor = element; }
    ~CCursorKeeper() { m_cursor = m_saved; }
    CCursorKeeper(const CCursorKeeper&) = delete;
    CCursorKeeper& operator=(const CCursorKeeper&) = delete;

private:
    CXmlElement*& m_cursor;
    CXmlElement* m_saved;
};

// An XML document of the program (profile or show file) with a cursor on the current element,
// typed attribute access on it, navigation, and the four container encodings. One codec serves one
// save or one load. All data lives in attributes: numbers as decimal text, flags "0"/"1", colours
// as R + G * 256 + B * 65536.
class CGTFile
{
public:
    // Decoded documents (and compressed level buffers) larger than this are refused as damaged.
    static constexpr qint64 MaxDocumentBytes = qint64(256) << 20;

    explicit CGTFile(const QString& version);
    virtual ~CGTFile();

    CGTFile(const CGTFile&) = delete;
    CGTFile& operator=(const CGTFile&) = delete;

    // A new document: the root "GTFile" with "Version", and the cursor on it.
    void Init();

    // Writes the document onto the open device in the given container. False when the device
    // does not take every byte.
    bool Write(QIODevice* device, gtFileType type);
    // Saves the document as a file through QSaveFile: false on any error, the old file intact.
    bool WriteFile(const QString& path, gtFileType type);
    // Why the last Read failed, for a message in plain words.
    enum ReadProblem
    {
        ReadOk,
        ReadUnreadable, // the device gives no bytes
        ReadNotOurs,    // empty, not in the container, not XML, or another root element
        ReadCutOff,     // the data stops before the document ends
        ReadDamaged,    // broken inside; nReadErrorLine tells where when it is known
        ReadTooLarge,
        ReadBadVersion,
    };

    // Reads a document from the device. On failure returns false, sets nReadProblem and sets
    // `error` to "Parse error at line %1, column %2:\n%3.", "The file is not a VK file." or
    // "Bad version, open only %1."; the document is then empty. On success the cursor is on the
    // root. Damage found before the text could be parsed (container, size) is reported at
    // line 0, column 0.
    bool Read(QIODevice* device, gtFileType type, QString& error);
    ReadProblem nReadProblem = ReadOk;
    int nReadErrorLine = 0; // 1-based line of a parse error, else 0
    // The bytes Write puts on the device.
    QByteArray Encode(gtFileType type) const;
    // Threads that compress the level texts and the zipped container (0: one per processor; 1:
    // everything on the calling thread, as the files always were written). The zipped container of
    // several threads is one zlib stream deflated in pieces, which any zlib reader inflates; its
    // bytes differ from the single thread's, its text does not.
    static void SetWriterThreads(int threads);
    static int WriterThreads();
    // The zipped container of a UTF-16 text given in `count` consecutive pieces, piece(i, text)
    // appending the i-th. With one writer thread the pieces are joined and compressed in one stream,
    // byte for byte as qCompress; with several each piece is made and deflated on a thread of its
    // own (the calls may overlap) and the results joined into one zlib stream, which any zlib
    // reader inflates.
    static QByteArray ZipUtf16(int count, const std::function<void(int, QString&)>& piece);

    // Navigation of the cursor. Seek("..") goes to the parent element (false on the root);
    // Seek(tag, n) to the n-th child with the tag (n = -1 or 0: the first). When there is no such
    // element the cursor stays and the result is false.
    bool Seek(const QString& tag, int n = -1);
    // To the next sibling with the tag, for reading a list in one pass (Seek(tag, n) counts from
    // the first child every time). False, cursor unchanged, at the end of the list.
    bool SeekNext(const QString& tag);
    bool SeekProperties() { return SeekTo(propertiesElement); }
    bool SeekModes() { return SeekTo(modesElement); }
    bool SeekChannel() { return SeekTo(channelElement); }
    bool SeekMemory() { return SeekTo(memElement); }
    // Appends a new element as the last child of `parent`, moves the cursor to it and returns it.
    CXmlElement* AddNode(CXmlElement* parent, const QString& tag);

    // Attribute access on the cursor element. AddParam sets or replaces the attribute. GetParam
    // is false, the value untouched, when the attribute is missing; otherwise numbers are parsed
    // as decimal text, 0 when the text is not a whole number.
    void AddParam(const QString& name, uchar value);
    void AddParam(const QString& name, bool value);
    void AddParam(const QString& name, int value);
    void AddParam(const QString& name, long value);   // low 32 bits, signed
    void AddParam(const QString& name, qint64 value); // low 32 bits, signed
    void AddParam(const QString& name, const QString& value);
    void AddParam(const QString& name, const char* value); // text, never a flag
    void AddParam(const QString& name, const QColor& value);
    bool GetParam(const QString& name, int& value);
    bool GetParam(const QString& name, long& value);
    bool GetParam(const QString& name, qint64& value);
    bool GetParam(const QString& name, uchar& value);
    bool GetParam(const QString& name, bool& value);
    bool GetParam(const QString& name, QString& value);
    bool GetParam(const QString& name, QColor& value);
    static int colorValue(const QColor& color);
    static QColor colorFromValue(int value);

    // Appends "GTMatrix" with its size under the cursor and moves the cursor to it.
    void WriteMatrix(int sizeX, int sizeY);

    // The profile tree under "GTProfile" (gtfileprofile.cpp). The cursor is restored afterwards,
    // except by ReadFast, which leaves it on "GTModes".
    bool InitProfileNodes();
    // With allModes every mode (profile files), else only the current mode (show library).
    void WriteProfile(CGTProfile* profile, bool allModes);
    // Reads into a profile the caller has reset; false without "GTProfile" or "GTProperties".
    bool ReadProfile(CGTProfile* profile);
    // Fixture type, shape and channel counts only; false without "GTProfile", "GTProperties" or
    // "GTModes".
    bool ReadFast(CGTProfile* profile);

    // File tools (gtfiletools.cpp): each reads the file at path and writes every byte of its
    // result beside it, as "name_enc.suffix", "name_dec.suffix", "name_copy.suffix" and
    // "name_ara.suffix"; false when the input cannot be read or the output cannot be written.
    static bool EncodeFile(const QString& path);
    static bool DecodeFile(const QString& path);
    static bool Copy(const QString& path);
    static bool AraCrypt(const QString& path);

    // Texts of the show file's level buffers. The Write forms empty `text` first.
    // 512 characters, "1" or "0" per flag.
    static void WriteBoolBuffer(const bool* flags, QString& text);
    // Flag i = (character i is "1"), for at most 512 characters; flags past the text stay.
    static void ReadBoolBuffer(bool* flags, const QString& text);
    // Three decimal digits per byte (older files).
    static void WriteDmxBuffer(const QByteArray& levels, QString& text);
    // length / 3 bytes, each the number of its three characters cut to 8 bits (0 when not one).
    static void ReadDmxBuffer(QByteArray& levels, const QString& text);
    // Decimal values joined by "|".
    static void WriteIntBuffer(const QList<int>& values, QString& text);
    // Split at every "|", empty parts kept, each part a number (0 when not one).
    static void ReadIntBuffer(QList<int>& values, const QString& text);
    // qCompress of the levels, two bytes per 16-bit unit, low byte first, then a unit holding the
    // odd last byte, or U+0000. May hold NUL and lone surrogates.
    static void WriteCompressedDmxBuffer(const QByteArray& levels, QString& text);
    // Sets the attribute of the cursor element to the levels as WriteCompressedDmxBuffer writes
    // them. With several writer threads the texts are compressed together, on as many threads, when
    // the document is encoded (or CompleteLevels is called); until then the attribute is empty.
    void AddCompressedLevels(const QString& name, const QByteArray& levels);
    void CompleteLevels() const;
    // The reverse; bytes after the compressed stream are ignored. False, levels empty, when the
    // text does not hold a compressed buffer (damaged, or declaring more than MaxDocumentBytes).
    static bool ReadCompressedDmxBuffer(QByteArray& levels, const QString& text);

    QString strVersion;
    CXmlDocument domDocument;
    // Handles into domDocument, null until set; they stay valid while the document lives.
    CXmlElement* curElement = nullptr; // every attribute access and Seek acts here
    CXmlElement* memElement = nullptr; // a caller's bookmark, see SeekMemory
    CXmlElement* rootElement = nullptr;
    // The profile tree being written or read.
    CXmlElement* profileElement = nullptr;
    CXmlElement* propertiesElement = nullptr;
    CXmlElement* beamsElement = nullptr;
    CXmlElement* beamElement = nullptr;
    CXmlElement* modesElement = nullptr;
    CXmlElement* modeElement = nullptr;
    CXmlElement* channelElement = nullptr;
    CXmlElement* rangesElement = nullptr;
    CXmlElement* presetsElement = nullptr;

protected:
    bool SeekTo(CXmlElement* element);
    // Forgets every handle (the tree they point into is going away).
    virtual void ResetElements();
    const QString* Attribute(const QString& name) const;

private:
    // Level texts waiting for their compression.
    struct CPendingLevels
    {
        CXmlElement* element;
        QString name;
        QByteArray levels;
    };
    mutable std::vector<CPendingLevels> m_pendingLevels;

protected:
    // Members of the profile tree writer and reader.
    void InsertGTProfile();
    void InsertProperties();
    void WriteProperties(const CGTProfile* profile);
    void InsertBeams(CXmlElement* parent, int count);
    void InsertBeam(float x, float y);
    void InsertModes(int count);
    void WriteModes(const CGTProfile* profile);
    void WriteCurrentMode(const CGTProfile* profile);
    void InsertMode(int count);
    void WriteChannels(const CGTMode* mode);
    void InsertChannel(const CGTChannel* channel);
    void WriteChannel2PresetsParams(const CGTChannel* channel);
    void InsertDmxRanges(int count);
    void InsertDmxRange(uchar min, uchar max);
    void WriteChannelBeams(const CGTChannel* channel);
    void InsertPresets(const CGTChannel* channel);
    void WriteChannelPresets(const CGTChannel* channel);
    void InsertPresets2(const CGTChannel* channel);
    void WriteChannelPresets2(const CGTChannel* channel);
    void InsertPreset(const CGTPreset* preset);
    void WritePreset(const CGTPreset* preset);
    void WriteRotPresetParams(const CGTPreset* preset, bool withTarget);
    void WritePresetParams(const CGTPreset* preset);
    void WritePresetParam(const CGTPreset* preset);
    void WriteGoboParams(const CGTPreset* preset);
    void WritePrismParams(const CGTPreset* preset);
    void ReadProperties(CGTProfile* profile);
    void ReadModes(CGTProfile* profile);
    void ReadChannels(CGTMode* mode);
    void ReadChannel2PresetsParams(CGTChannel* channel);
    void ReadChannelBeams(CGTChannel* channel);
    void ReadChannelPresets(CXmlElement* presets, CGTChannel* channel);
    void ReadPreset(CGTPreset* preset);
    void ReadRotPresetParams(CGTPreset* preset, bool withTarget);
    void ReadPresetParams(CGTPreset* preset);
    void ReadPresetParam(CGTPreset* preset);
    void ReadGoboParams(CGTPreset* preset);
    void ReadPrismParams(CGTPreset* preset);
};
