#include "files/xmldocument.h"

#include "files/xmlreader.h"

#include <vector>

CXmlDocument::CXmlDocument() = default;
CXmlDocument::~CXmlDocument() = default;

CXmlElement* CXmlDocument::setRoot(const QString& tag)
{
    m_root = std::make_unique<CXmlElement>(tag);
    return m_root.get();
}

void CXmlDocument::appendEscaped(QString& out, const QString& value)
{
    static const char16_t hex[] = u"0123456789ABCDEF";
    const auto* s = reinterpret_cast<const char16_t*>(value.constData());
    const qsizetype n = value.size();
    qsizetype run = 0; // start of the units not yet copied
    auto flush = [&](qsizetype i)
    {
        if (i > run)
            out.append(reinterpret_cast<const QChar*>(s + run), i - run);
        run = i + 1;
    };
    for (qsizetype i = 0; i < n; ++i)
    {
        const char16_t c = s[i];
        if (c == u'&')
            flush(i), out.append(u"&amp;");
        else if (c == u'<')
            flush(i), out.append(u"&lt;");
        else if (c == u'>')
            flush(i), out.append(u"&gt;");
        else if (c == u'"')
            flush(i), out.append(u"&quot;");
        else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1]))
            ++i; // a valid pair stays as it is
        else if (c < 0x20 || c == 0xFFFE || c == 0xFFFF || QChar::isSurrogate(c))
        {
            flush(i);
            out.append(u"&#x");
            bool digits = false;
            for (int shift = 12; shift >= 0; shift -= 4)
            {
                const int d = (c >> shift) & 0xF;
                if (d || digits || shift == 0)
                {
                    out.append(QChar(hex[d]));
                    digits = true;
                }
            }
            out.append(u';');
        }
    }
    flush(n);
}

QString CXmlDocument::toString(int indent) const
{
    QString out;
    if (!m_root)
        return out;
    // Depth-first without recursion: (element, next child to write).
    std::vector<std::pair<const CXmlElement*, int>> stack;
    auto open = [&](const CXmlElement* e)
    {
        out.append(QString(int(stack.size()) * indent, u' '));
        out.append(u'<');
        out.append(e->tag());
        for (int i = 0; i < e->attributeCount(); ++i)
        {
            out.append(u' ');
            out.append(e->attributeName(i));
            out.append(u"=\"");
            appendEscaped(out, e->attributeValue(i));
            out.append(u'"');
        }
        if (e->childCount() == 0)
            out.append(u"/>\n");
        else
        {
            out.append(u">\n");
            stack.emplace_back(e, 0);
        }
    };
    open(m_root.get());
    while (!stack.empty())
    {
        auto& top = stack.back();
        if (top.second < top.first->childCount())
            open(top.first->child(top.second++));
        else
        {
            const CXmlElement* e = top.first;
            stack.pop_back();
            out.append(QString(int(stack.size()) * indent, u' '));
            out.append(u"</");
            out.append(e->tag());
            out.append(u">\n");
        }
    }
    return out;
}

bool CXmlDocument::setContent(const QString& text, QString* message, int* line, int* column,
                              qsizetype* offset)
{
    CXmlReader reader;
    m_root = reader.parse(text);
    if (message)
        *message = reader.errorString();
    if (line)
        *line = reader.errorLine();
    if (column)
        *column = reader.errorColumn();
    if (offset)
        *offset = reader.errorOffset();
    return m_root != nullptr;
}
