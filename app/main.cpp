#include "main.h"

#include "brevola/engine/qt/app_context.h"
#include "services/image_text_recognizer.h"

#include <QWidget>

namespace brevola {

int appMain(engine::AppContext* context) {
    ImageTextRecognizer::setMessenger(context->messenger());
    // Until the application root exists the app shows a plain empty frame.
    auto* frame = new QWidget;
    frame->setAutoFillBackground(true);
    context->setRootWidget(frame);
    return 0;
}

}  // namespace brevola
