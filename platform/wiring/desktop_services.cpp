/*
 * Fills the context with pointers to the service objects held beside it, so the context must not
 * be used after this object is gone. The gap rule is read from the settings file as soon as its
 * path is known.
 */
#include "wiring/desktop_services.h"

#include "settings/own_settings.h"
#include "wiring/standard_views.h"

DesktopServices::DesktopServices(const QString& programFolder, const QString& defaultDataFolder)
{
    context_.programFolder = programFolder;
    context_.defaultDataFolder = defaultDataFolder;
    context_.document = &document_;
    context_.ownSettingsFile = ownSettingsPath();
    document_.setGapRule(readGapRule(context_.ownSettingsFile));
    context_.colourChooser = &colourChooser_;
    context_.saveFileDialog = &saveFileDialog_;
    context_.printTarget = &printTarget_;
    context_.documentOpener = &documentOpener_;
    context_.spreadsheetOpener = &fileOpener_;
    context_.programLauncher = &programLauncher_;
    context_.messageBoxes = &messageBoxes_;
    context_.settingsNotice = &settingsNotice_;
    // Comes last because the chart factory copies the print target here.
    useStandardViews(context_);
}
