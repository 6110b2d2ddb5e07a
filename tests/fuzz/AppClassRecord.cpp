// The fuzz build reads project files without building the whole application: the
// index names the application's class record, which stands in here as the program
// registers it (name "CVantoraApp", schema 1).
#include "analysis/app/shell/application/CVantoraApp.h"

const CRuntimeClass CVantoraApp::classCVantoraApp = {"CVantoraApp", 1, nullptr, &CCmdTarget::classCCmdTarget};
static const CClassRegistration s_registerCVantoraApp(&CVantoraApp::classCVantoraApp);
