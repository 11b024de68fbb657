#pragma once

#include "files/xmlelement.h"

#include <QString>

#include <memory>

// The tolerant reader of our XML tree. It accepts what conformant parsers refuse but our files
// hold: every 16-bit unit in attribute values, raw or as a character reference (NUL, control
// characters, lone surrogates), and keeps them unit for unit; attribute values are not normalised.
// Text between elements, comments, processing instructions, CDATA sections and a document type
// declaration are skipped. Nesting depth and the number of elements and attributes are capped, so
// a crafted file cannot exhaust the stack or the memory.
class CXmlReader
{
public:
    static constexpr int MaxDepth = 256;
    // Elements plus attributes of one document.
    static constexpr qint64 MaxItems = qint64(1) << 23;

    explicit CXmlReader(int maxDepth = MaxDepth, qint64 maxItems = MaxItems)
        : m_maxDepth(maxDepth), m_maxItems(maxItems)
    {
    }

    // Parses the text into its root element. On failure returns null; errorString(), errorLine()
    // and errorColumn() (1-based, counted in 16-bit units) then tell what and where.
    std::unique_ptr<CXmlElement> parse(const QString& text);

    const QString& errorString() const { return m_error; }
    int errorLine() const { return m_line; }
    int errorColumn() const { return m_column; }
    // Where in the text the error lies, counted in 16-bit units: the text's size when it stops
    // before the document ends.
    qsizetype errorOffset() const { return m_offset; }

private:
    class CParser;

    int m_maxDepth;
    qint64 m_maxItems;
    QString m_error;
    int m_line = 0;
    int m_column = 0;
    qsizetype m_offset = 0;
};
