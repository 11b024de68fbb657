/*
 * Streams XML text straight into a QString without building a tree. A start tag stays unfinished
 * while attributes may be added. The next StartElement, EndElement, LeaveOpen or CloseElement
 * finishes it, as '>' with a line break, or as '/>' when the element ends with no children. m_open
 * holds the tags of the elements started here, and m_depth holds the levels left open by earlier
 * pieces; together they give the indentation.
 */
#include "files/xmltextwriter.h"

#include "files/xmldocument.h"
#include "files/xmlelement.h"

#include <utility>

CXmlTextWriter::CXmlTextWriter(QString& out, int indent, int depth)
    : m_out(&out), m_indent(indent), m_depth(depth)
{
}

void CXmlTextWriter::Indent(int levels)
{
    // Indentation is appended in chunks of at most 256 spaces taken from one shared string; 100
    // levels of 4 spaces go as 256 and then 144 units.
    static const QString spaces(256, u' ');
    for (int n = levels * m_indent; n > 0; n -= int(spaces.size()))
        m_out->append(spaces.constData(), qMin<qsizetype>(n, spaces.size()));
}

void CXmlTextWriter::EndStartTag()
{
    if (!m_inStartTag)
        return;
    m_out->append(u">\n");
    m_inStartTag = false;
}

void CXmlTextWriter::StartElement(QStringView tag)
{
    EndStartTag();
    Indent(Depth());
    m_out->append(u'<');
    m_out->append(tag);
    m_open.push_back(tag);
    m_inStartTag = true;
}

void CXmlTextWriter::AddAttribute(QStringView name, QStringView value)
{
    Q_ASSERT(m_inStartTag);
    m_out->append(u' ');
    m_out->append(name);
    m_out->append(u"=\"");
    CXmlDocument::appendEscaped(*m_out, value);
    m_out->append(u'"');
}

void CXmlTextWriter::AddAttribute(QStringView name, int value)
{
    Q_ASSERT(m_inStartTag);
    m_out->append(u' ');
    m_out->append(name);
    m_out->append(u"=\"");
    AppendNumber(*m_out, value);
    m_out->append(u'"');
}

void CXmlTextWriter::AppendNumber(QString& out, int value)
{
    // Digits in place: a number text per value made large saves allocation-bound.
    char16_t digits[12];
    int n = 0;
    // Through the unsigned magnitude: -INT_MIN does not fit an int.
    quint32 magnitude = value < 0 ? 0u - quint32(value) : quint32(value);
    // Digits fill the buffer from its end backwards; INT_MIN needs ten digits and a sign, which is
    // 11 of the 12 units.
    do
    {
        digits[11 - n++] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0)
        digits[11 - n++] = u'-';
    out.append(reinterpret_cast<const QChar*>(digits + 12 - n), n);
}

void CXmlTextWriter::EndElement()
{
    // Elements left open by LeaveOpen or by earlier pieces are not in m_open; they end through
    // CloseElement. With nothing started here, this does nothing.
    if (m_open.empty())
        return;
    if (m_inStartTag)
        m_out->append(u"/>\n");
    else
    {
        // Depth() still counts this element, so its closing tag lines up with its start tag one
        // level out.
        Indent(Depth() - 1);
        m_out->append(u"</");
        m_out->append(m_open.back());
        m_out->append(u">\n");
    }
    m_inStartTag = false;
    m_open.pop_back();
}

void CXmlTextWriter::LeaveOpen()
{
    EndStartTag();
    // The open elements become part of the base depth, so the next element is indented as their
    // child and CloseElement can later step back out of them.
    m_depth += int(m_open.size());
    m_open.clear();
}

void CXmlTextWriter::CloseElement(QStringView tag)
{
    EndStartTag();
    // Stepping out first makes the closing tag's indentation match the start tag that an earlier
    // LeaveOpen left open.
    --m_depth;
    Indent(Depth());
    m_out->append(u"</");
    m_out->append(tag);
    m_out->append(u">\n");
}

void CXmlTextWriter::WriteElement(const CXmlElement* element)
{
    // Depth-first without recursion: a document read from a file may be nested deep.
    std::vector<std::pair<const CXmlElement*, int>> stack; // (element, next child to write)
    auto start = [this, &stack](const CXmlElement* e)
    {
        StartElement(e->tag());
        for (int i = 0; i < e->attributeCount(); ++i)
            AddAttribute(e->attributeName(i), e->attributeValue(i));
        stack.emplace_back(e, 0);
    };
    start(element);
    while (!stack.empty())
    {
        auto& top = stack.back();
        // The pair's second counts the children already written; once all have been written, the
        // element is ended, giving '/>' for one with no children.
        if (top.second < top.first->childCount())
            start(top.first->child(top.second++));
        else
        {
            stack.pop_back();
            EndElement();
        }
    }
}
