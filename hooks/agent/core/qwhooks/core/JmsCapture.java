package qwhooks.core;

import qwhooks.CapturedCall;

/**
 * What the application's thread takes of a JMS call at its end, while it
 * still holds: the id the provider gave the message that a send or publish
 * sent, or that a receive got (the message may be sent again later, with
 * another id).
 */
final class JmsCapture {
    private JmsCapture() {}

    /** `name`: the called method's name (of its call site, as the method is resolved later). */
    static void atEnd(CapturedCall call, String name) {
        if (call.thrown != null || name == null || !JmsTypes.isJms(call.receiver)) return;
        Object message = null;
        if (name.equals("send") || name.equals("publish")) {
            for (Object a : call.args) {
                if (JmsTypes.is(a, "javax.jms.Message")) message = a;
            }
        } else if (name.startsWith("receive")) {
            message = call.result;
        }
        if (message == null) return;
        Object id = JmsTypes.get(message, "javax.jms.Message", "getJMSMessageID");
        if (id instanceof String) call.messageId = (String) id;
    }
}
