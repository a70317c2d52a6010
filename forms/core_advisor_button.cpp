#include "forms/core_advisor_button.h"

#include "app/handler_guard.h"
#include "app/hour_glass.h"
#include "app/ui_services.h"
#include "app/window_primitives.h"
#include "app/window_registry.h"
#include "calc/stage_data.h"
#include "forms/Unit19.h"
#include "forms/Unit2.h"
#include "forms/UnitCoreAdvisor.h"
#include "forms/own_cores_store.h"
#include "forms/placed_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

// In the free lower part of the frame that holds Iz, clear of every control of the design.
constexpr QRect kButtonAt(476, 228, 147, 33);

} // namespace

CoreAdvisorButton::CoreAdvisorButton(TForm2 *form)
    : QObject(form), m_form(form), m_catalogue(&cores::builtInCatalogue())
{
    if (!m_catalogue->ok())
        qWarning("%s", m_catalogue->error.c_str());
    m_button = placedButton(QStringLiteral("Button4"), QStringLiteral("Підібрати осердя…"), form, kButtonAt);
    // Its tab stop comes after the design's last one, the efficiency field.
    QWidget::setTabOrder(form->field(6), m_button);
    app::connectGuarded(m_button, &QPushButton::clicked, this, &CoreAdvisorButton::Button4Click);
}

void CoreAdvisorButton::Button4Click()
{
    if (!m_catalogue->ok()) {
        app::plainMessage(QStringLiteral("Підбір осердя недоступний: ") + QString::fromStdString(m_catalogue->error));
        return;
    }
    std::unique_ptr<TFormCoreAdvisor> advisor;
    {
        app::HourGlassCursor hourGlass{m_form, m_button};
        cores::AdvisorRequest request;
        request.requiredArea = m_form->findChild<QLabel *>(QStringLiteral("Label2"))->text().toStdString();
        request.iz = m_form->field(5)->text().toStdString();
        request.efficiency = m_form->field(6)->text().toStdString();
        request.kind = app::window<TForm19>()->shShapedCore() ? CoreType::ShShaped : CoreType::GOrPShaped;
        request.decimalSeparator = app::decimalSeparatorByte();
        advisor.reset(app::create<TFormCoreAdvisor>()); // destroyed when this returns, or on an error
        advisor->offer(theStageData(), request, m_catalogue->cores, owncores::defaultFilePath());
    }
    app::showModal(advisor.get());
    if (const auto &choice = advisor->choice()) {
        for (int edit = 1; edit <= 4; ++edit)
            m_form->field(edit)->setText((*choice)[static_cast<std::size_t>(edit - 1)]);
        // The user still presses "Далі>"; Enter now does it.
        m_form->findChild<QPushButton *>(QStringLiteral("Button2"))->setFocus();
    }
}
