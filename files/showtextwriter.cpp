/*
 * Streams a show's scene and program sections as XML text through one CXmlTextWriter, without
 * building elements. Each Insert call first closes the open elements down to the depth its element
 * belongs at, then opens it, so callers give only the order of elements and never their ends. Time
 * and date triggers are closed at once; the other elements stay open so attributes and children
 * can follow. Begin and End write the root and the small sections around the scenes.
 */
#include "files/showtextwriter.h"

#include "files/gtfile.h"
#include "files/xmlelement.h"

namespace
{
// The depths of the elements inside a scene.
constexpr int ScenePartDepth = 3; // active universes, trigger, steps
constexpr int StepDepth = 4;      // an active universe, a trigger time or date, a step
constexpr int StepDataDepth = 5;

// The same tag opens and closes a section, so InsertScenes and EndScenes agree.
QStringView SectionTag(bool program)
{
    return program ? QStringView(u"GTPrograms") : QStringView(u"GTScenes");
}
} // namespace

CShowTextWriter::CShowTextWriter(QString& out, int depth) : m_writer(out, 1, depth) {}

// Closing down to the depth makes a new sibling end the one before it: a second InsertStep closes
// the open SData and the previous GTStep before writing its own start tag.
void CShowTextWriter::StartAt(int depth, QStringView tag)
{
    while (m_writer.Depth() > depth)
        m_writer.EndElement();
    m_writer.StartElement(tag);
}

void CShowTextWriter::Begin(const CXmlElement* root)
{
    m_writer.StartElement(root->tag());
    for (int i = 0; i < root->attributeCount(); ++i)
        m_writer.AddAttribute(root->attributeName(i), root->attributeValue(i));
    for (int i = 0; i < root->childCount(); ++i)
        m_writer.WriteElement(root->child(i));
    // The root stays open for the scene sections that follow it.
    m_writer.LeaveOpen();
}

void CShowTextWriter::End(const CXmlElement* last)
{
    if (last)
        m_writer.WriteElement(last);
    // The root is closed by name, with the fixed tag GTFile, rather than from an element this
    // writer opened.
    m_writer.CloseElement(u"GTFile");
}

void CShowTextWriter::InsertScenes(bool program, int n)
{
    m_writer.StartElement(SectionTag(program));
    AddParam(QStringLiteral("GTNumber"), n);
    // The section stays open so its scenes nest inside it.
    m_writer.LeaveOpen();
}

void CShowTextWriter::EndScene()
{
    while (m_writer.Depth() > SceneDepth)
        m_writer.EndElement();
}

void CShowTextWriter::EndScenes(bool program)
{
    // Ends the last scene and its open parts before the section's closing tag; with no scene
    // written, nothing is closed here.
    EndScene();
    m_writer.CloseElement(SectionTag(program));
}

void CShowTextWriter::InsertScene(bool /*program*/, const QString& name)
{
    // Starting at SceneDepth closes the previous scene with all its parts.
    StartAt(SceneDepth, u"GTScene");
    AddParam(QStringLiteral("GTName"), name);
}

void CShowTextWriter::InsertActivUniverses(int n)
{
    StartAt(ScenePartDepth, u"GTActivUniverses");
    AddParam(QStringLiteral("GTNumber"), n);
}

void CShowTextWriter::InsertActivUniverse(int universe, const QString& flags)
{
    StartAt(StepDepth, u"GTActivUniverse");
    AddParam(QStringLiteral("GTUniverse"), universe);
    AddParam(QStringLiteral("GTActivBuffer"), flags);
}

void CShowTextWriter::InsertTrigger()
{
    StartAt(ScenePartDepth, u"GTTrigger");
}

void CShowTextWriter::InsertTriggerTime(const QString& tag, const QTime& time)
{
    StartAt(StepDepth, tag);
    AddParam(QStringLiteral("GTTHour"), time.hour());
    AddParam(QStringLiteral("GTTMin"), time.minute());
    m_writer.EndElement(); // the tag is the caller's: done with it now
}

void CShowTextWriter::InsertTriggerDate(const QString& tag, const QDate& date)
{
    StartAt(StepDepth, tag);
    AddParam(QStringLiteral("GTTYear"), date.year());
    AddParam(QStringLiteral("GTTMonth"), date.month());
    AddParam(QStringLiteral("GTTDay"), date.day());
    // As with a time, the caller's tag is closed at once.
    m_writer.EndElement();
}

void CShowTextWriter::InsertSteps(int n)
{
    StartAt(ScenePartDepth, u"GTSteps");
    AddParam(QStringLiteral("GTNumber"), n);
}

void CShowTextWriter::InsertStep(int fade, int wait)
{
    StartAt(StepDepth, u"GTStep");
    AddParam(QStringLiteral("GTFade"), fade);
    AddParam(QStringLiteral("GTWait"), wait);
}

void CShowTextWriter::InsertStepData(const QList<int>& ids, const QByteArray& levels)
{
    StartAt(StepDataDepth, u"SData");
    // The ids are added as an attribute before m_valueText is written again for the levels.
    CGTFile::WriteIntBuffer(ids, m_valueText);
    AddParam(QStringLiteral("SIds"), m_valueText);
    CGTFile::WriteCompressedDmxBuffer(levels, m_valueText);
    AddParam(QStringLiteral("SLvl"), m_valueText);
}

void CShowTextWriter::InsertStepData(const QByteArray& levels)
{
    // The overload without ids writes only the SLvl attribute.
    StartAt(StepDataDepth, u"SData");
    CGTFile::WriteCompressedDmxBuffer(levels, m_valueText);
    AddParam(QStringLiteral("SLvl"), m_valueText);
}

void CShowTextWriter::AddParam(const QString& name, int value)
{
    m_writer.AddAttribute(name, value);
}

void CShowTextWriter::AddParam(const QString& name, const QString& value)
{
    m_writer.AddAttribute(name, value);
}
