// CMainWin: installing a language and following it.

#include "cmainwin.h"

#include "settings/dvsysconfig.h"
#include "vqgui/language.h"

#include <QToolButton>
#include <QTranslator>

namespace {

void setCaption(QToolButton* button, const QString& caption)
{
    button->setText(caption);
    button->setToolTip(caption);
}

} // namespace

// Choosing the current language again does nothing. A new one is saved first and then installed.
void CMainWin::onLanguageChange(QString language)
{
    dvSysConfig* settings = dvSysConfig::instance();
    if (language == settings->language_select)
        return;
    settings->language_select = language;
    saveSystemSettings();
    setLanguage(language);
}

void CMainWin::setLanguage(const QString& language)
{
    if (language.isEmpty())
        return;
    // The old translators go first; otherwise texts missing from the new language would still be
    // found in the old one.
    removeTranslators();
    QLocale::setDefault(QLocale(language));
    loadTranslators(languageFolder(language));
}

void CMainWin::loadTranslators(const QString& folder)
{
    for (const QString& file : translationFiles(folder))
        installTranslator(file);
}

void CMainWin::installTranslator(const QString& file)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file))
        return;
    // Qt does not take ownership of the translator, so m_translators has to keep it alive while it
    // is installed. A file that fails to load is skipped and the others still count.
    QCoreApplication::installTranslator(translator.get());
    m_translators.push_back(std::move(translator));
}

void CMainWin::removeTranslators()
{
    for (const auto& translator : m_translators)
        QCoreApplication::removeTranslator(translator.get());
    m_translators.clear();
}

// Qt sends LanguageChange when translators are installed or removed, so setLanguage() need not
// renew any text itself.
void CMainWin::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    m_ui.retranslateUi(this);
    if (!m_running)
        return;
    // Comes after retranslateUi(), which writes the form's own texts and knows nothing of the
    // login state.
    setCaptionsOutsideForm();
    showRunningModels();
}

void CMainWin::setCaptionsOutsideForm()
{
    setCaption(m_toolsButton, tr("工具"));
    setCaption(m_helpButton, tr("帮助"));
    showLoginCaption();
}
