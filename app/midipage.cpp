/*
 * Builds the Midi options page: a list of MIDI input ports with an empty first item, and two
 * buttons that pass the smartphone server and the address display to the main window. The list
 * index is the port number plus one, so Apply subtracts one and either opens that port or closes
 * the current one. The server button's text is read back from the main window after each toggle
 * and whenever the window's action changes, so it follows the server's real state. MIDI errors
 * come from the manager's last error and are shown only when it is not empty.
 */
#include "app/midipage.h"

#include "app/gtproject.h"
#include "base/prompt.h"
#include "files/gttranslate.h"
#include "remote/midimanager.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CMidiPage::CMidiPage(CMidiManager* midi, QWidget* parent) : QWidget(parent), m_pMidi(midi)
{
    pMidiLabel = new QLabel;
    pMidiLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pMidiCombo = new QComboBox;
    pMidiCombo->setMinimumWidth(200);
    pMidiGroup = new QGroupBox;
    auto* midiLayout = new QHBoxLayout(pMidiGroup);
    midiLayout->setContentsMargins(4, 4, 4, 4);
    midiLayout->addWidget(pMidiLabel);
    midiLayout->addWidget(pMidiCombo, 1);

    pServerButton = new QPushButton;
    pIpButton = new QPushButton;
    connect(pServerButton, &QPushButton::pressed, this, &CMidiPage::OnSmartPhoneServer);
    connect(pIpButton, &QPushButton::pressed, this, &CMidiPage::ShowIP);
    pPhonesGroup = new QGroupBox;
    auto* phonesLayout = new QHBoxLayout(pPhonesGroup);
    phonesLayout->setContentsMargins(4, 4, 4, 4);
    phonesLayout->addWidget(pServerButton);
    phonesLayout->addWidget(pIpButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pMidiGroup);
    layout->addWidget(pPhonesGroup);
    layout->addStretch(1);

    // Without an open port the input is made anew, so that ports plugged in since are listed.
    pMidiCombo->addItem(QString());
    if (m_pMidi)
    {
        // InitMidi runs only when the manager is not ready. A failure is reported as critical, and
        // the loop below still lists whatever ports the manager reports.
        if (!m_pMidi->IsMidiReady() && !m_pMidi->InitMidi())
            ShowMidiError(false);
        for (int i = 0; i < m_pMidi->GetPortCount(); ++i)
            pMidiCombo->addItem(m_pMidi->GetPortName(i));
        // A current port that is not in the list (none open) selects the empty item.
        const int item = m_pMidi->GetCurrentPort() + 1;
        // With three ports the list holds four items. Current port 2 selects item 3, while -1 or
        // any port beyond the list falls back to the empty item.
        pMidiCombo->setCurrentIndex(item > 0 && item < pMidiCombo->count() ? item : 0);
    }
    // The server may also stop on its own while the page is open: the button follows the action.
    if (GTProject* window = GetMainWnd(); window && window->smartPhoneAct)
        connect(window->smartPhoneAct, &QAction::changed, this,
                [this]
                {
                    // The page is the connection's context, so the lambda stops being called once
                    // the page is destroyed.
                    pServerButton->setText(
                        CGTTranslate::GetGTWord(ServerRuns() ? TxtStopPhoneServer : TxtStartPhoneServer));
                });
    // Sets every text, the server button's included, because the widgets were created without any.
    UpdateLanguage();
}

bool CMidiPage::ServerRuns()
{
    const GTProject* window = GetMainWnd();
    // Without a main window the server counts as stopped.
    return window && window->bSmartPhoneServer;
}

void CMidiPage::ShowMidiError(bool opening)
{
    const QString error = m_pMidi->LastError();
    if (error.isEmpty())
        return;
    // Failing to open a chosen port is shown as information; failing to start MIDI at all is shown
    // as critical.
    if (opening)
        Prompt()->Information(QStringLiteral("Error."), error);
    else
        Prompt()->Critical(QStringLiteral("Error. Aborting"), error);
}

void CMidiPage::Apply()
{
    if (!m_pMidi)
        return;
    // Item 0 gives -1 and closes the port; item 3 opens port 2.
    const int port = pMidiCombo->currentIndex() - 1;
    if (port < 0)
        m_pMidi->CloseCurrentPort();
    else
    {
        m_pMidi->OpenPort(port);
        ShowMidiError(true);
    }
}

void CMidiPage::UpdateLanguage()
{
    pMidiGroup->setTitle(CGTTranslate::GetGTWord(TxtMidi));
    pMidiLabel->setText(CGTTranslate::GetGTWord(TxtSelectMidiInput) + QStringLiteral(" :"));
    pPhonesGroup->setTitle(CGTTranslate::GetGTWord(TxtPhones));
    pServerButton->setText(CGTTranslate::GetGTWord(ServerRuns() ? TxtStopPhoneServer : TxtStartPhoneServer));
    pIpButton->setText(CGTTranslate::GetGTWord(TxtShowIpAddress));
}

void CMidiPage::OnSmartPhoneServer()
{
    if (GTProject* window = GetMainWnd())
        window->OnSmartPhoneServer();
    // Read back after the toggle, so a server that did not start keeps the Start label.
    pServerButton->setText(CGTTranslate::GetGTWord(ServerRuns() ? TxtStopPhoneServer : TxtStartPhoneServer));
}

void CMidiPage::ShowIP()
{
    if (GTProject* window = GetMainWnd())
        window->ShowIP();
}
