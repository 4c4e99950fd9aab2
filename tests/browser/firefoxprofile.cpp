/*
 * Writes a Firefox user.js into a profile folder, creating the folder first. The file holds a
 * fixed block of user_pref lines followed by whatever lines the caller adds.
 */
#include "firefoxprofile.h"

#include "testfiles.h"

#include <QDir>

namespace {

const char userPrefs[] =
    "user_pref(\"widget.gtk.overlay-scrollbars.enabled\", false);\n"
    "user_pref(\"ui.useOverlayScrollbars\", 0);\n"
    "user_pref(\"layout.css.devPixelsPerPx\", \"1.0\");\n"
    "user_pref(\"gfx.color_management.mode\", 0);\n"
    "user_pref(\"browser.shell.checkDefaultBrowser\", false);\n"
    "user_pref(\"browser.startup.homepage_override.mstone\", \"ignore\");\n"
    "user_pref(\"browser.aboutwelcome.enabled\", false);\n"
    "user_pref(\"browser.startup.page\", 0);\n"
    "user_pref(\"browser.sessionstore.resume_from_crash\", false);\n"
    "user_pref(\"toolkit.startup.max_resumed_crashes\", -1);\n"
    "user_pref(\"app.update.disabledForTesting\", true);\n"
    "user_pref(\"app.update.auto\", false);\n"
    "user_pref(\"datareporting.policy.dataSubmissionEnabled\", false);\n"
    "user_pref(\"datareporting.healthreport.uploadEnabled\", false);\n"
    "user_pref(\"toolkit.telemetry.enabled\", false);\n"
    "user_pref(\"toolkit.telemetry.unified\", false);\n"
    "user_pref(\"extensions.update.enabled\", false);\n"
    "user_pref(\"extensions.getAddons.cache.enabled\", false);\n"
    "user_pref(\"browser.safebrowsing.malware.enabled\", false);\n"
    "user_pref(\"browser.safebrowsing.phishing.enabled\", false);\n"
    "user_pref(\"browser.safebrowsing.downloads.enabled\", false);\n"
    "user_pref(\"network.captive-portal-service.enabled\", false);\n"
    "user_pref(\"network.connectivity-service.enabled\", false);\n"
    "user_pref(\"network.dns.disablePrefetch\", true);\n"
    "user_pref(\"network.prefetch-next\", false);\n"
    "user_pref(\"media.gmp-manager.updateEnabled\", false);\n"
    "user_pref(\"network.proxy.type\", 1);\n"
    "user_pref(\"network.proxy.http\", \"127.0.0.1\");\n"
    "user_pref(\"network.proxy.http_port\", 9);\n"
    "user_pref(\"network.proxy.share_proxy_settings\", true);\n"
    "user_pref(\"network.proxy.no_proxies_on\", \"\");\n";

} // namespace

bool writeFirefoxProfile(const QString &folder, const QByteArray &morePrefs)
{
    // The write only runs if mkpath succeeds. morePrefs are appended unchanged after the fixed
    // block's final newline.
    return QDir().mkpath(folder) && writeContent(folder + QStringLiteral("/user.js"), QByteArray(userPrefs) + morePrefs);
}
