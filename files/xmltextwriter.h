#pragma once

#include <QString>
#include <QStringView>

#include <vector>

class CXmlElement;

// Writes XML text element by element in the layout of CXmlDocument::toString (one element per line,
// children indented, attribute values escaped), for a document too large to build as a tree first.
// A text may be written in several pieces by several writers: one piece leaves its last elements
// open, the next starts at their children's depth and closes them.
class CXmlTextWriter
{
public:
    // Appends to out, the first element `depth` levels of `indent` spaces in.
    CXmlTextWriter(QString& out, int indent, int depth = 0);

    // A child of the element open, or an element at the writer's depth. Its attributes follow. The
    // tag is not copied: it must outlive the element (a constant, or the tag of a tree being written).
    void StartElement(QStringView tag);
    void AddAttribute(QStringView name, QStringView value);
    void AddAttribute(QStringView name, int value);
    // Ends the element started last: "/>" when it has no children, else its closing tag.
    void EndElement();
    // Ends the start tags of the open elements; their children and closing tags come later, in this
    // writer or in the next piece, which starts at the depth this one reached.
    void LeaveOpen();
    // The closing tag of an element left open, one level out.
    void CloseElement(QStringView tag);
    // The element and everything under it, at the current depth.
    void WriteElement(const CXmlElement* element);

    // Where the next element goes: the elements open here and in the pieces before.
    int Depth() const { return m_depth + int(m_open.size()); }

    // The decimal text of the number, written in place.
    static void AppendNumber(QString& out, int value);

private:
    void EndStartTag();
    void Indent(int levels);

    QString* m_out;
    int m_indent;
    int m_depth;                     // of the first element not in m_open
    std::vector<QStringView> m_open; // tags of the elements started and not ended
    bool m_inStartTag = false;       // the start tag of m_open.back() still takes attributes
};
