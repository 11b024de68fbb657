/*
 * Builds and reads the show tree of a version "1.0" document. When writing, each Insert call adds
 * an element under a parent remembered by an earlier call, so the calls must come in tree order:
 * patch before library, library before fixtures, scene before its triggers and steps, steps before
 * step and step data. Most Insert calls then put attributes on the element just added, through
 * AddParam. When reading, InitShowNodes fills the same section pointers from the root, and the
 * Seek calls in the header move the cursor onto them.
 */
#include "files/glowtamerfile.h"

CGlowTamerFile::CGlowTamerFile() : CGTFile(QStringLiteral("1.0")) {}

CGlowTamerFile::~CGlowTamerFile()
{
    // The qualified call names this class's reset, which is also the one a destructor would reach
    // anyway. It clears the remembered sections along with the base's state.
    CGlowTamerFile::ResetElements();
}

void CGlowTamerFile::ResetElements()
{
    CGTFile::ResetElements();
    // Every remembered element goes back to null, so a Seek after a reset finds no section instead
    // of an element of the previous tree.
    paramsElement = groupsElement = patchElement = fixturesElement = nullptr;
    scenesElement = programsElement = sceneElement = activUniversesElement = nullptr;
    triggerElement = stepsElement = stepElement = nullptr;
}

void CGlowTamerFile::InsertParams()
{
    paramsElement = AddNode(rootElement, QStringLiteral("GTParams"));
}

void CGlowTamerFile::InsertPatch(int n)
{
    patchElement = AddNode(rootElement, QStringLiteral("GTPatch"));
    AddParam(QStringLiteral("GTNumber"), n);
}

void CGlowTamerFile::InsertLibrary(const QString& name, int matrixId)
{
    // Each library opens a new "GTFixtures" under the patch, so InsertPatch must come first.
    // Fixtures inserted afterwards go into the latest library's section.
    fixturesElement = AddNode(patchElement, QStringLiteral("GTFixtures"));
    AddNode(fixturesElement, QStringLiteral("GTLibrary"));
    AddParam(QStringLiteral("GTName"), name);
    AddParam(QStringLiteral("GTMatrixId"), matrixId);
}

void CGlowTamerFile::InsertFixture(const QString& name)
{
    AddNode(fixturesElement, QStringLiteral("GTFixture"));
    AddParam(QStringLiteral("GTName"), name);
}

void CGlowTamerFile::InsertScenes(bool program, int n)
{
    // A reference to whichever pointer the flag picks, so one assignment fills it: with program
    // true, programsElement becomes the new "GTPrograms".
    CXmlElement*& section = program ? programsElement : scenesElement;
    section = AddNode(rootElement, program ? QStringLiteral("GTPrograms") : QStringLiteral("GTScenes"));
    AddParam(QStringLiteral("GTNumber"), n);
}

void CGlowTamerFile::InsertScene(bool program, const QString& name)
{
    sceneElement = AddNode(program ? programsElement : scenesElement, QStringLiteral("GTScene"));
    AddParam(QStringLiteral("GTName"), name);
}

void CGlowTamerFile::InsertActivUniverses(int n)
{
    activUniversesElement = AddNode(sceneElement, QStringLiteral("GTActivUniverses"));
    AddParam(QStringLiteral("GTNumber"), n);
}

void CGlowTamerFile::InsertActivUniverse(int universe, const QString& flags)
{
    AddNode(activUniversesElement, QStringLiteral("GTActivUniverse"));
    AddParam(QStringLiteral("GTUniverse"), universe);
    AddParam(QStringLiteral("GTActivBuffer"), flags);
}

void CGlowTamerFile::InsertTrigger()
{
    triggerElement = AddNode(sceneElement, QStringLiteral("GTTrigger"));
}

void CGlowTamerFile::InsertTriggerTime(const QString& tag, const QTime& time)
{
    // When AddNode yields no element, nothing is written and the cursor stays where it was.
    // Otherwise the cursor returns to the trigger, so further time and date tags and attributes
    // belong to it.
    if (!AddNode(triggerElement, tag))
        return;
    AddParam(QStringLiteral("GTTHour"), time.hour());
    AddParam(QStringLiteral("GTTMin"), time.minute());
    curElement = triggerElement;
}

void CGlowTamerFile::InsertTriggerDate(const QString& tag, const QDate& date)
{
    if (!AddNode(triggerElement, tag))
        return;
    AddParam(QStringLiteral("GTTYear"), date.year());
    AddParam(QStringLiteral("GTTMonth"), date.month());
    AddParam(QStringLiteral("GTTDay"), date.day());
    curElement = triggerElement;
}

void CGlowTamerFile::InsertSteps(int n)
{
    stepsElement = AddNode(sceneElement, QStringLiteral("GTSteps"));
    AddParam(QStringLiteral("GTNumber"), n);
}

void CGlowTamerFile::InsertStep(int fade, int wait)
{
    stepElement = AddNode(stepsElement, QStringLiteral("GTStep"));
    AddParam(QStringLiteral("GTFade"), fade);
    AddParam(QStringLiteral("GTWait"), wait);
}

void CGlowTamerFile::InsertStepData(const QList<int>& ids, const QByteArray& levels)
{
    // The step data goes under the step built last. Ids are written as text, and levels are
    // written through the compressed form. The overload without ids writes only "SLvl".
    AddNode(stepElement, QStringLiteral("SData"));
    QString text;
    WriteIntBuffer(ids, text);
    AddParam(QStringLiteral("SIds"), text);
    AddCompressedLevels(QStringLiteral("SLvl"), levels);
}

void CGlowTamerFile::InsertStepData(const QByteArray& levels)
{
    AddNode(stepElement, QStringLiteral("SData"));
    AddCompressedLevels(QStringLiteral("SLvl"), levels);
}

void CGlowTamerFile::InsertGroups(int n)
{
    groupsElement = AddNode(rootElement, QStringLiteral("GTGroups"));
    AddParam(QStringLiteral("GTNumber"), n);
}

void CGlowTamerFile::InsertGroup(const QString& key, const QString& beams)
{
    AddNode(groupsElement, QStringLiteral("GTGroup"));
    AddParam(QStringLiteral("GTShortCut"), key);
    AddParam(QStringLiteral("GTBeams"), beams);
}

void CGlowTamerFile::InitShowNodes()
{
    // A document that was never read has no root. Then nothing is looked up and the sections keep
    // their values.
    CXmlElement* root = rootElement;
    if (!root)
        return;
    // Only the five top-level sections are looked up, the first of each name. fixturesElement and
    // the scene, trigger and step elements are left as they are.
    paramsElement = root->firstChild(QStringLiteral("GTParams"));
    patchElement = root->firstChild(QStringLiteral("GTPatch"));
    scenesElement = root->firstChild(QStringLiteral("GTScenes"));
    programsElement = root->firstChild(QStringLiteral("GTPrograms"));
    groupsElement = root->firstChild(QStringLiteral("GTGroups"));
    curElement = root;
}
