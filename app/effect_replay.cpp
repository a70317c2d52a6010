#include "app/effect_replay.h"

#include "app/form_base.h"
#include "app/ui_services.h"
#include "app/window_registry.h"

#include <QLabel>
#include <QLineEdit>

#include <stdexcept>
#include <string>

namespace app {

namespace {

struct TargetControl {
    const char *windowClass;
    const char *objectName;
};

TargetControl controlOf(UiTarget target)
{
    switch (target) {
    case UiTarget::Form1Label1: return {"TForm1", "Label1"};
    case UiTarget::Form1Label16: return {"TForm1", "Label16"};
    case UiTarget::Form1Label20: return {"TForm1", "Label20"};
    case UiTarget::Form2Label2: return {"TForm2", "Label2"};
    case UiTarget::Form2Label3: return {"TForm2", "Label3"};
    case UiTarget::Form2Label12: return {"TForm2", "Label12"};
    case UiTarget::Form2Edit6: return {"TForm2", "Edit6"};
    case UiTarget::Form4Edit1: return {"TForm4", "Edit1"};
    case UiTarget::Form4Edit2: return {"TForm4", "Edit2"};
    case UiTarget::Form4Edit3: return {"TForm4", "Edit3"};
    case UiTarget::Form4Edit4: return {"TForm4", "Edit4"};
    case UiTarget::Form4Edit5: return {"TForm4", "Edit5"};
    case UiTarget::Form4Edit6: return {"TForm4", "Edit6"};
    case UiTarget::Form4Edit7: return {"TForm4", "Edit7"};
    case UiTarget::Form4Edit8: return {"TForm4", "Edit8"};
    case UiTarget::Form4Edit9: return {"TForm4", "Edit9"};
    case UiTarget::Form4Edit10: return {"TForm4", "Edit10"};
    case UiTarget::Form4Edit11: return {"TForm4", "Edit11"};
    }
    throw std::logic_error("unknown text target");
}

} // namespace

void setLabelCaption(QLabel *label, const QString &caption)
{
    label->setText(caption);
    label->adjustSize();
    if (caption.isEmpty())
        label->resize(0, label->height());
}

void setTargetText(UiTarget target, const QString &text)
{
    const TargetControl control = controlOf(target);
    TFormBase *window = WindowRegistry::instance().find(control.windowClass);
    if (!window)
        throw std::logic_error(std::string("no window ") + control.windowClass);
    QWidget *widget = window->findChild<QWidget *>(QString::fromLatin1(control.objectName));
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        setLabelCaption(label, text);
    } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        edit->setText(text);
    } else {
        throw std::logic_error(std::string("no control ") + control.windowClass + "." + control.objectName);
    }
}

void replayEffects(const UiEffects &effects, const std::function<void(UiEffect::Kind)> &handOver)
{
    for (const UiEffect &effect : effects) {
        switch (effect.kind) {
        case UiEffect::Kind::SetText:
            setTargetText(effect.target, QString::fromStdString(effect.text));
            break;
        case UiEffect::Kind::Beep:
            beep();
            break;
        case UiEffect::Kind::ErrorBox:
            calcErrorBox(QString::fromStdString(effect.text));
            break;
        case UiEffect::Kind::OpenTransformer:
        case UiEffect::Kind::ShowResults:
        case UiEffect::Kind::HideTransformer:
            handOver(effect.kind);
            break;
        }
    }
}

} // namespace app
