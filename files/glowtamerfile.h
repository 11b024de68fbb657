#pragma once

#include "files/gtfile.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

// The XML document of a show file: a CGTFile of version "1.0" that remembers the sections of the
// show tree the writer and the reader come back to. The builders append each element to an explicit
// parent (the root or a remembered section), so the order of the calls is the order of the children,
// and leave the document cursor on what the next attributes belong to. One document serves one save
// or one open.
class CGlowTamerFile : public CGTFile
{
public:
    CGlowTamerFile();
    ~CGlowTamerFile() override;

    // Builders of the writer.
    void InsertParams();
    void InsertPatch(int n);
    // "GTFixtures" with its "GTLibrary"; the cursor ends on "GTLibrary".
    void InsertLibrary(const QString& name, int matrixId);
    void InsertFixture(const QString& name);
    void InsertScenes(bool program, int n);
    void InsertScene(bool program, const QString& name);
    void InsertActivUniverses(int n);
    void InsertActivUniverse(int universe, const QString& flags);
    void InsertTrigger();
    // Hour and minute (seconds are not stored); the cursor goes back to the trigger.
    void InsertTriggerTime(const QString& tag, const QTime& time);
    void InsertTriggerDate(const QString& tag, const QDate& date);
    void InsertSteps(int n);
    void InsertStep(int fade, int wait);
    void InsertStepData(const QList<int>& ids, const QByteArray& levels);
    void InsertStepData(const QByteArray& levels);
    void InsertGroups(int n);
    void InsertGroup(const QString& key, const QString& beams);

    // After Read: remembers the first "GTParams", "GTPatch", "GTScenes", "GTPrograms" and "GTGroups"
    // of the root; the cursor stays on the root.
    void InitShowNodes();
    // Each moves the cursor onto its section and returns true, or returns false and leaves the
    // cursor where it was when the file lacks the section.
    bool SeekParams() { return SeekTo(paramsElement); }
    bool SeekPatch() { return SeekTo(patchElement); }
    bool SeekFixtures() { return SeekTo(fixturesElement); }
    bool SeekScenes(bool program) { return SeekTo(program ? programsElement : scenesElement); }
    bool SeekGroups() { return SeekTo(groupsElement); }

    // The sections, and the element of each kind built last; null until set.
    CXmlElement* paramsElement = nullptr;
    CXmlElement* groupsElement = nullptr;
    CXmlElement* patchElement = nullptr;
    CXmlElement* fixturesElement = nullptr;
    CXmlElement* scenesElement = nullptr;
    CXmlElement* programsElement = nullptr;
    CXmlElement* sceneElement = nullptr;
    CXmlElement* activUniversesElement = nullptr;
    CXmlElement* triggerElement = nullptr;
    CXmlElement* stepsElement = nullptr;
    CXmlElement* stepElement = nullptr;

protected:
    void ResetElements() override;
};
