#pragma once

#include <QString>

#include <memory>
#include <utility>
#include <vector>

// One element of our XML tree: a tag, its attributes in the order they were set or read, and its
// child elements in document order. Documents of this program carry all their data in attributes,
// so there are no text nodes. Attribute values are kept unit for unit, including NUL, control
// characters and lone surrogates, which compressed level texts are made of.
//
// An element owns its children. Elements are never removed from a tree, so a pointer to one stays
// valid for the life of its document; the document codec keeps its cursors as such pointers.
class CXmlElement
{
public:
    explicit CXmlElement(const QString& tag);
    ~CXmlElement();

    CXmlElement(const CXmlElement&) = delete;
    CXmlElement& operator=(const CXmlElement&) = delete;

    const QString& tag() const { return m_tag; }

    // The parent element, null for the root of a document.
    CXmlElement* parent() const { return m_parent; }

    // Attributes.
    int attributeCount() const { return int(m_attributes.size()); }
    const QString& attributeName(int i) const { return m_attributes[size_t(i)].first; }
    const QString& attributeValue(int i) const { return m_attributes[size_t(i)].second; }
    bool hasAttribute(const QString& name) const { return findAttribute(name) >= 0; }
    // The value of the attribute, or null when absent. Valid until the attribute is set again.
    const QString* attribute(const QString& name) const;
    // Sets the attribute, replacing its value in place when it exists, else appending it.
    void setAttribute(const QString& name, const QString& value);

    // Children, in document order.
    int childCount() const { return int(m_children.size()); }
    CXmlElement* child(int i) const { return m_children[size_t(i)].get(); }
    // Appends the element as the last child and returns it.
    CXmlElement* appendChild(std::unique_ptr<CXmlElement> element);
    CXmlElement* appendChild(const QString& tag);

    // Walks the children with a tag without counting from the start each time: the first child
    // with that tag, then each following sibling with it; null when there is no further one.
    // An empty tag matches every element.
    CXmlElement* firstChild(const QString& tag = QString()) const;
    CXmlElement* nextSibling(const QString& tag = QString()) const;
    // The n-th child (0-based) among those with the tag, or null.
    CXmlElement* childAt(const QString& tag, int n) const;

private:
    int findAttribute(const QString& name) const;
    CXmlElement* findChildFrom(size_t start, const QString& tag) const;

    QString m_tag;
    CXmlElement* m_parent = nullptr;
    size_t m_indexInParent = 0;
    std::vector<std::pair<QString, QString>> m_attributes;
    std::vector<std::unique_ptr<CXmlElement>> m_children;
};
