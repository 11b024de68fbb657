#pragma once

#include "files/xmltextwriter.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

class CXmlElement;

// Writes the text of a show document straight, without building its tree: the scene sections, by
// far the largest part, through the same builders as CGlowTamerFile's (the show's writer calls them
// in the same order on either); the few sections around them come as small trees. The text is the
// one CGlowTamerFile::Encode writes for the tree (indent 1). It may be written in consecutive pieces,
// each by a writer of its own that starts at the depth where the one before left off.
class CShowTextWriter
{
public:
    // The depths at which the parts of a show document start.
    static constexpr int RootDepth = 0;
    static constexpr int SectionDepth = 1; // scenes, programs, and the sections around them
    static constexpr int SceneDepth = 2;

    CShowTextWriter(QString& out, int depth);

    // The root's start tag and every child it has so far (the sections before the scenes), the root
    // left open.
    void Begin(const CXmlElement* root);
    // The last section (null: none), then the root's closing tag.
    void End(const CXmlElement* last);
    // The scenes' or programs' section is left open by InsertScenes for its scenes, which end with
    // EndScene, and closed by EndScenes.
    void EndScene();
    void EndScenes(bool program);

    // As CGlowTamerFile's: each element goes where that builder would append it, and AddParam to the
    // element the cursor would be on. An element's attributes come before its children (the
    // trigger's weekdays before its times).
    void InsertScenes(bool program, int n);
    void InsertScene(bool program, const QString& name);
    void InsertActivUniverses(int n);
    void InsertActivUniverse(int universe, const QString& flags);
    void InsertTrigger();
    void InsertTriggerTime(const QString& tag, const QTime& time);
    void InsertTriggerDate(const QString& tag, const QDate& date);
    void InsertSteps(int n);
    void InsertStep(int fade, int wait);
    void InsertStepData(const QList<int>& ids, const QByteArray& levels);
    void InsertStepData(const QByteArray& levels);
    // Flags and small numbers are written as numbers, as CGTFile::AddParam writes them.
    void AddParam(const QString& name, int value);
    void AddParam(const QString& name, const QString& value);

private:
    // Ends the open elements down to the depth, where the next element starts.
    void StartAt(int depth, QStringView tag);

    CXmlTextWriter m_writer;
    QString m_valueText; // kept from step to step: no text allocated per step
};
