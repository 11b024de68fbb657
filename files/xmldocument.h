#pragma once

#include "files/xmlelement.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <vector>

// An XML document of our own tree: one root element, written as text and read back with the
// tolerant reader (files/xmlreader.h).
class CXmlDocument
{
public:
    CXmlDocument();
    ~CXmlDocument();

    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;

    // The root element, null while the document is empty.
    CXmlElement* root() const { return m_root.get(); }
    // Makes a new root element with the tag; the old tree, if any, is dropped.
    CXmlElement* setRoot(const QString& tag);
    void clear() { m_root.reset(); }

    // The document as text: one element per line, children indented by `indent` spaces per level,
    // no XML declaration. Attribute values are escaped so that every 16-bit unit comes back: the
    // five markup characters as entities, control characters, U+FFFE, U+FFFF and lone surrogates
    // as hexadecimal character references. The text is therefore valid Unicode, which UTF-8
    // carries as well as UTF-16.
    QString toString(int indent) const;
    // The same text cut at element boundaries into about `parts` consecutive pieces of similar
    // size, each written by its own call, so that several threads can write them at once. Joined in
    // order they are toString(indent). The document must not change until the calls are done.
    std::vector<std::function<QString()>> toStringPieces(int indent, int parts) const;

    // Replaces the document with the parsed text. On failure the document is empty and the
    // reader's message, line, column and offset in the text are returned.
    bool setContent(const QString& text, QString* message = nullptr, int* line = nullptr,
                    int* column = nullptr, qsizetype* offset = nullptr);

    // Appends the value as it is written in an attribute (without the quotes).
    static void appendEscaped(QString& out, QStringView value);

private:
    std::unique_ptr<CXmlElement> m_root;
};
