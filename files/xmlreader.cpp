/*
 * Parses XML text into a tree of CXmlElement in a single forward scan over the text's 16-bit
 * units. parse() builds a CParser over the text. The parser skips an optional byte order mark and
 * the prolog, then reads the root and its descendants with an explicit stack of open elements.
 * After the root it accepts only white space, comments and processing instructions. Any error
 * throws a ParseFailure carrying the position reached, which parse() catches to work out line and
 * column. Names are interned per parse, and each element and attribute counts against the item
 * cap.
 */
#include "files/xmlreader.h"

#include <QHash>
#include <QStringView>

#include <vector>

namespace
{
bool IsSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// A name runs until one of these units, so any other unit, including digits, '-' or non-ASCII, can
// appear in a name, and nothing checks its first character.
bool EndsName(char16_t c)
{
    return IsSpace(c) || c == u'/' || c == u'>' || c == u'<' || c == u'=' || c == u'"' || c == u'\'' ||
           c == u'&';
}

// Thrown inside the parser only; parse() turns it into the error fields.
struct ParseFailure
{
    // Index into the text where the error lies; before failing, callers move m_pos back to the
    // start of the offending construct so that it points there.
    qsizetype pos;
    QString message;
};
} // namespace

class CXmlReader::CParser
{
public:
    // Keeps a raw pointer into the text, so the text must outlive the parser; the interned name
    // keys view it too.
    CParser(const QString& text, int maxDepth, qint64 maxItems)
        : m_s(reinterpret_cast<const char16_t*>(text.constData())), m_n(text.size()), m_maxDepth(maxDepth),
          m_maxItems(maxItems)
    {
    }

    std::unique_ptr<CXmlElement> Document()
    {
        // A leading U+FEFF byte order mark is skipped; anywhere else before the root it would fail
        // as text outside the root element.
        if (m_pos < m_n && m_s[m_pos] == 0xFEFF)
            ++m_pos;
        SkipMisc(true);
        if (m_pos >= m_n)
            Fail("unexpected end of file: the document has no root element");
        if (m_s[m_pos] != u'<')
            Fail("text outside the root element");
        std::unique_ptr<CXmlElement> root = Elements();
        // After the root only white space, comments and processing instructions may follow; a
        // DOCTYPE or a second element there fails as extra content.
        SkipMisc(false);
        if (m_pos < m_n)
            Fail("extra content after the root element");
        return root;
    }

private:
    [[noreturn]] void Fail(const QString& message) const { throw ParseFailure{m_pos, message}; }

    // True when the literal's units start at m_pos; a literal running past the end of the text
    // never matches, so callers need no length check.
    bool At(const char16_t* literal) const
    {
        qsizetype i = 0;
        for (; literal[i]; ++i)
            if (m_pos + i >= m_n || m_s[m_pos + i] != literal[i])
                return false;
        return true;
    }

    void SkipSpace()
    {
        while (m_pos < m_n && IsSpace(m_s[m_pos]))
            ++m_pos;
    }

    // Skips up to and including the terminator; a missing terminator is an unexpected end.
    void SkipPast(const char16_t* terminator, const char* what)
    {
        const QStringView rest(m_s + m_pos, m_n - m_pos);
        const qsizetype i = rest.indexOf(QStringView(terminator));
        if (i < 0)
        {
            // Moving to the end first makes the reported offset the text's size, as errorOffset()
            // promises for a text that stops early.
            m_pos = m_n;
            Fail(QString("unexpected end of file in %1").arg(what));
        }
        m_pos += i + QStringView(terminator).size();
    }

    void SkipDoctype()
    {
        // An internal subset in brackets may hold '>' characters of its own.
        int brackets = 0;
        // Counts '[' and ']' so that in <!DOCTYPE r [<!ENTITY e 'x'>]> the '>' inside the brackets
        // is passed over and only the last one ends it; the declarations are not read, so their
        // entities stay unknown to Reference().
        for (; m_pos < m_n; ++m_pos)
        {
            const char16_t c = m_s[m_pos];
            if (c == u'[')
                ++brackets;
            else if (c == u']')
                --brackets;
            else if (c == u'>' && brackets <= 0)
            {
                ++m_pos;
                return;
            }
        }
        Fail("unexpected end of file in the document type declaration");
    }

    // White space, comments and processing instructions before or after the root element.
    void SkipMisc(bool prolog)
    {
        for (;;)
        {
            SkipSpace();
            if (At(u"<?"))
                SkipPast(u"?>", "a processing instruction");
            else if (At(u"<!--"))
                SkipPast(u"-->", "a comment");
            else if (prolog && At(u"<!DOCTYPE"))
                SkipDoctype();
            else
                return;
        }
    }

    // Returns one QString per distinct name, so repeated tags and attribute names share a single
    // buffer through Qt's implicit sharing instead of taking one allocation each.
    QString Intern(QStringView name)
    {
        auto it = m_names.constFind(name);
        if (it != m_names.cend())
            return it.value();
        // The key views the text being parsed, which outlives the parser.
        QString s = name.toString();
        m_names.insert(name, s);
        return s;
    }

    QString Name()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_n && !EndsName(m_s[m_pos]))
            ++m_pos;
        // An empty name means the unit at m_pos cannot start one, as in '<>' or '< a', where the
        // space ends the name at once.
        if (m_pos == start)
        {
            if (m_pos >= m_n)
                Fail("unexpected end of file");
            Fail(QString("unexpected character '%1', expected a name").arg(QChar(m_s[m_pos])));
        }
        return Intern(QStringView(m_s + start, m_pos - start));
    }

    void Expect(char16_t c)
    {
        if (m_pos >= m_n)
            Fail("unexpected end of file");
        if (m_s[m_pos] != c)
            Fail(QString("expected '%1'").arg(QChar(c)));
        ++m_pos;
    }

    // Elements and attributes count together; on passing m_maxItems the error points at the item's
    // start.
    void CountItem(qsizetype at)
    {
        if (++m_items > m_maxItems)
        {
            m_pos = at;
            Fail(QString("the document holds more than %1 elements and attributes").arg(m_maxItems));
        }
    }

    // After '&': a character reference or one of the five predefined entities, appended as units.
    void Reference(QString& out)
    {
        // Position of the '&', where every failure below reports its error.
        const qsizetype amp = m_pos - 1;
        if (m_pos < m_n && m_s[m_pos] == u'#')
        {
            ++m_pos;
            int base = 10;
            if (m_pos < m_n && m_s[m_pos] == u'x')
            {
                base = 16;
                ++m_pos;
            }
            quint32 code = 0;
            int digits = 0;
            // Stops at the ';' or at the first unit that is not a digit of the base; &#x41; gives
            // code 0x41 after two digits.
            for (; m_pos < m_n && m_s[m_pos] != u';'; ++m_pos, ++digits)
            {
                const char16_t c = m_s[m_pos];
                int d = -1;
                if (c >= u'0' && c <= u'9')
                    d = c - u'0';
                else if (base == 16 && c >= u'a' && c <= u'f')
                    d = c - u'a' + 10;
                else if (base == 16 && c >= u'A' && c <= u'F')
                    d = c - u'A' + 10;
                // Checking before multiplying keeps code within 32 bits: at most 0x10FFFF reaches
                // the multiply, and 0x10FFFF * 16 + 15 fits. A larger code breaks out with m_pos
                // off the ';', so it fails below.
                if (d < 0 || code > 0x10FFFF)
                    break;
                code = code * quint32(base) + quint32(d);
            }
            if (m_pos >= m_n || m_s[m_pos] != u';' || digits == 0 || code > 0x10FFFF)
            {
                m_pos = amp;
                Fail("invalid character reference");
            }
            // Past the ';'. Codes up to 0xFFFF become one unit and larger ones a surrogate pair,
            // so &#x1F600; appends two units.
            ++m_pos;
            // Every 16-bit unit is kept as it stands, even NUL and a lone surrogate.
            if (code <= 0xFFFF)
                out.append(QChar(char16_t(code)));
            else
                out.append(QChar::fromUcs4(char32_t(code)));
            return;
        }
        const qsizetype start = m_pos;
        // At most eight units are scanned for the ';', enough for every predefined name;
        // &unknownname; therefore fails as an invalid rather than an unknown entity reference.
        while (m_pos < m_n && m_pos - start < 8 && m_s[m_pos] != u';')
            ++m_pos;
        const QStringView name(m_s + start, m_pos - start);
        if (m_pos >= m_n || m_s[m_pos] != u';')
        {
            m_pos = amp;
            Fail("invalid entity reference");
        }
        ++m_pos;
        if (name == u"amp")
            out.append(u'&');
        else if (name == u"lt")
            out.append(u'<');
        else if (name == u"gt")
            out.append(u'>');
        else if (name == u"quot")
            out.append(u'"');
        else if (name == u"apos")
            out.append(u'\'');
        else
        {
            m_pos = amp;
            Fail(QString("unknown entity '&%1;'").arg(name));
        }
    }

    QString Value()
    {
        if (m_pos >= m_n)
            Fail("unexpected end of file");
        const char16_t quote = m_s[m_pos];
        if (quote != u'"' && quote != u'\'')
            Fail("expected a quoted attribute value");
        // start is the first unit after the quote. Only the value's own quote and '&' stop the
        // scan, so a raw '<', a line break or a NUL is kept as it stands.
        const qsizetype start = ++m_pos;
        // Most values hold no reference: one copy of the raw units.
        while (m_pos < m_n && m_s[m_pos] != quote && m_s[m_pos] != u'&')
            ++m_pos;
        if (m_pos >= m_n)
            Fail("unexpected end of file in an attribute value");
        QString value(reinterpret_cast<const QChar*>(m_s + start), m_pos - start);
        // The end check after each step keeps m_pos inside the text, so this condition can read
        // m_s[m_pos] without a bound.
        while (m_s[m_pos] != quote)
        {
            if (m_s[m_pos] == u'&')
            {
                ++m_pos;
                Reference(value);
            }
            else
            {
                const qsizetype run = m_pos;
                while (m_pos < m_n && m_s[m_pos] != quote && m_s[m_pos] != u'&')
                    ++m_pos;
                value.append(reinterpret_cast<const QChar*>(m_s + run), m_pos - run);
            }
            if (m_pos >= m_n)
                Fail("unexpected end of file in an attribute value");
        }
        ++m_pos;
        return value;
    }

    // After the '<' and the name: attributes, then '>' (returns true: content follows) or '/>'.
    bool Attributes(CXmlElement& element)
    {
        for (;;)
        {
            SkipSpace();
            if (m_pos >= m_n)
                Fail("unexpected end of file in a start tag");
            if (m_s[m_pos] == u'>')
            {
                ++m_pos;
                return true;
            }
            if (m_s[m_pos] == u'/')
            {
                ++m_pos;
                Expect(u'>');
                return false;
            }
            // The attribute's start, where a redefinition and the item cap report their error.
            const qsizetype at = m_pos;
            const QString name = Name();
            SkipSpace();
            Expect(u'=');
            SkipSpace();
            QString value = Value();
            // The duplicate is found only after its value has been read, and is then reported at
            // its name; setAttribute alone would replace the first value.
            if (element.hasAttribute(name))
            {
                m_pos = at;
                Fail(QString("attribute '%1' redefined").arg(name));
            }
            CountItem(at);
            element.setAttribute(name, value);
        }
    }

    std::unique_ptr<CXmlElement> StartTag(bool& open)
    {
        // The element is counted before its name is read, so an error for the cap points at its
        // '<'.
        CountItem(m_pos);
        ++m_pos; // '<'
        auto element = std::make_unique<CXmlElement>(Name());
        open = Attributes(*element);
        return element;
    }

    // The root element and everything inside it, without recursion.
    std::unique_ptr<CXmlElement> Elements()
    {
        bool open = false;
        std::unique_ptr<CXmlElement> root = StartTag(open);
        if (!open)
            return root;
        // The open elements from the root down; the back is the parent of the next start tag and
        // the element the next end tag must close.
        std::vector<CXmlElement*> stack{root.get()};
        while (!stack.empty())
        {
            // Text between elements carries nothing in our documents.
            while (m_pos < m_n && m_s[m_pos] != u'<')
                ++m_pos;
            if (m_pos >= m_n)
                Fail(QString("unexpected end of file: element '%1' is not closed").arg(stack.back()->tag()));
            if (At(u"</"))
            {
                const qsizetype at = m_pos;
                m_pos += 2;
                const QString name = Name();
                SkipSpace();
                Expect(u'>');
                // An end tag must match the innermost open element; <a><b></a> fails at '</a>',
                // expecting 'b'.
                if (name != stack.back()->tag())
                {
                    m_pos = at;
                    Fail(QString("mismatched end tag '%1', expected '%2'").arg(name, stack.back()->tag()));
                }
                stack.pop_back();
            }
            else if (At(u"<!--"))
                SkipPast(u"-->", "a comment");
            else if (At(u"<![CDATA["))
                SkipPast(u"]]>", "a CDATA section");
            else if (At(u"<?"))
                SkipPast(u"?>", "a processing instruction");
            else if (At(u"<!"))
                Fail("unexpected markup declaration inside an element");
            else
            {
                // The root is level one, so with a depth of 256 a start tag is refused while 256
                // elements are open; the deepest element sits at level 256.
                if (int(stack.size()) >= m_maxDepth)
                    Fail(QString("elements nested deeper than %1 levels").arg(m_maxDepth));
                std::unique_ptr<CXmlElement> element = StartTag(open);
                // The child is appended before its content is read; an open one is pushed so that
                // its children attach to it.
                CXmlElement* added = stack.back()->appendChild(std::move(element));
                if (open)
                    stack.push_back(added);
            }
        }
        return root;
    }

    const char16_t* m_s;
    qsizetype m_n;
    qsizetype m_pos = 0;
    int m_maxDepth;
    qint64 m_maxItems;
    qint64 m_items = 0;
    QHash<QStringView, QString> m_names;
};

std::unique_ptr<CXmlElement> CXmlReader::parse(const QString& text)
{
    // Clears the previous error, so a successful parse leaves errorString() empty and the position
    // at zero.
    m_error.clear();
    m_line = m_column = 0;
    m_offset = 0;
    try
    {
        CParser parser(text, m_maxDepth, m_maxItems);
        return parser.Document();
    }
    catch (const ParseFailure& failure)
    {
        // Line and column are worked out only here, so the reader does not count as it goes.
        const QStringView before = QStringView(text).left(failure.pos);
        const qsizetype lastBreak = before.lastIndexOf(u'\n');
        m_line = int(before.count(u'\n') + 1);
        m_column = int(failure.pos - lastBreak);
        m_error = failure.message;
        m_offset = failure.pos;
        return nullptr;
    }
}
