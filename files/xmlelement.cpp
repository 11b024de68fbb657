/*
 * An element node holding a tag, attributes in the order they were first set, and the children it
 * owns. Each child records its parent and its index in it, so nextSibling searches the parent from
 * the next index onward. Lookups by tag treat an empty tag as any tag.
 */
#include "files/xmlelement.h"

CXmlElement::CXmlElement(const QString& tag) : m_tag(tag) {}

CXmlElement::~CXmlElement() = default;

int CXmlElement::findAttribute(const QString& name) const
{
    // setAttribute never adds a name twice, so the first match is the only one.
    for (size_t i = 0; i < m_attributes.size(); ++i)
        if (m_attributes[i].first == name)
            return int(i);
    return -1;
}

const QString* CXmlElement::attribute(const QString& name) const
{
    const int i = findAttribute(name);
    return i < 0 ? nullptr : &m_attributes[size_t(i)].second;
}

void CXmlElement::setAttribute(const QString& name, const QString& value)
{
    const int i = findAttribute(name);
    // An existing name keeps its position and takes the new value; a new name goes last.
    if (i >= 0)
        m_attributes[size_t(i)].second = value;
    else
        m_attributes.emplace_back(name, value);
}

CXmlElement* CXmlElement::appendChild(std::unique_ptr<CXmlElement> element)
{
    // The index stays right because children are only ever appended, never removed or reordered
    // here.
    element->m_parent = this;
    element->m_indexInParent = m_children.size();
    m_children.push_back(std::move(element));
    return m_children.back().get();
}

CXmlElement* CXmlElement::appendChild(const QString& tag)
{
    return appendChild(std::make_unique<CXmlElement>(tag));
}

CXmlElement* CXmlElement::findChildFrom(size_t start, const QString& tag) const
{
    for (size_t i = start; i < m_children.size(); ++i)
        if (tag.isEmpty() || m_children[i]->m_tag == tag)
            return m_children[i].get();
    return nullptr;
}

CXmlElement* CXmlElement::firstChild(const QString& tag) const
{
    return findChildFrom(0, tag);
}

CXmlElement* CXmlElement::nextSibling(const QString& tag) const
{
    // An element without a parent has no siblings.
    return m_parent ? m_parent->findChildFrom(m_indexInParent + 1, tag) : nullptr;
}

CXmlElement* CXmlElement::childAt(const QString& tag, int n) const
{
    // n counts only matching children: childAt("GTStep", 1) returns the second GTStep, whatever
    // other tags lie between.
    for (const auto& c : m_children)
        if (tag.isEmpty() || c->m_tag == tag)
            if (n-- == 0)
                return c.get();
    return nullptr;
}
