/*
 * Stands in for the equipment with fixed answers: 0 lets a caller go on after the wizard, IDCANCEL
 * and -1 stop it at dialogs and ports. Writing the set-up file is the one call that does real
 * work.
 */
#include "control/CPlainEquipment.h"

#include <QSaveFile>

#include "platform/framework/PromptTypes.h"
#include "platform/meastool/CMeasSetup.h"

int CPlainEquipment::DoPowerWizard(QWidget*, CMeasSetup&, int) { return 0; }

int CPlainEquipment::DoConnection(QWidget*, CMeasSetup&, CMuxSetup&) { return IDCANCEL; }

int CPlainEquipment::ShowBoomSetup(QWidget*) { return IDCANCEL; }

int CPlainEquipment::ShowMuxSetup(QWidget*, CMuxSetup&) { return IDCANCEL; }

void CPlainEquipment::WriteRegistry(const CMeasSetup&, const CMuxSetup&) {}

bool CPlainEquipment::GenerateSetupFile(const CMeasSetup& setup, const QString& path)
{
    // The set-up's own text block: what the instruments are to do.
    QSaveFile file(path);
    const QByteArray text = setup.ExportText(QStringLiteral("\t")).toUtf8();
    // Stops at the first step that fails; without the commit, QSaveFile discards its temporary
    // file and an earlier set-up file stays.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

void CPlainEquipment::SetBoomActivateChannel(int) {}

int CPlainEquipment::OpenMuxCom(const CMuxSetup&) { return -1; }

int CPlainEquipment::SetMuxChannel(const CMuxSetup&) { return -1; }
