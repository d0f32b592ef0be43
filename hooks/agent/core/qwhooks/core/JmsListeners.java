package qwhooks.core;

import java.util.HashSet;
import java.util.Set;

import org.objectweb.asm.ClassReader;
import org.objectweb.asm.Label;
import org.objectweb.asm.MethodVisitor;
import org.objectweb.asm.Opcodes;
import org.objectweb.asm.Type;
import org.objectweb.asm.commons.AdviceAdapter;

/**
 * The application's JMS listeners (classes that implement
 * javax.jms.MessageListener): their onMessage tells the recorder of each
 * delivery at its start (Recorder.deliveryStart: counted, in call order,
 * for the script to await) and of its end, however it ends
 * (Recorder.deliveryEnd); the calls inside are not the client's own.
 */
final class JmsListeners {
    static final String LISTENER = "javax/jms/MessageListener";
    static final String NOTE = "onMessage (its deliveries)";
    private static final String ON_MESSAGE = "(Ljavax/jms/Message;)V";
    private static final String RECORDER = HookTransformer.RECORDER;

    private JmsListeners() {}

    /** Whether a class file may implement the listener: it names MessageListener or Message (a subclass's onMessage). */
    static boolean mayImplement(byte[] classFile) {
        String text = new String(classFile, java.nio.charset.StandardCharsets.ISO_8859_1);
        return text.contains(LISTENER) || text.contains(ON_MESSAGE);
    }

    static boolean is(Set<String> supertypes) {
        return supertypes.contains(LISTENER);
    }

    /** The class with its onMessage wrapped in deliveryStart / deliveryEnd; null when it has none. */
    static byte[] instrument(byte[] bytes) {
        final Set<String> wrapped = new HashSet<>();
        return ClassRewrite.apply(bytes, ClassReader.EXPAND_FRAMES, wrapped, new ClassRewrite.Methods() {
            @Override
            public MethodVisitor visitMethod(MethodVisitor mv, String owner, int access, String name, String desc) {
                if (!isOnMessage(access, name, desc)) return mv;
                wrapped.add(name);
                return new DeliveryAdapter(mv, access, name, desc, owner);
            }
        });
    }

    static boolean isOnMessage(int access, String name, String desc) {
        return name.equals("onMessage") && desc.equals(ON_MESSAGE)
            && (access & (Opcodes.ACC_STATIC | Opcodes.ACC_ABSTRACT | Opcodes.ACC_BRIDGE)) == 0;
    }

    /** Wraps the body of onMessage in deliveryStart / deliveryEnd. */
    static final class DeliveryAdapter extends AdviceAdapter {
        private final String owner;
        private final Label start = new Label();

        DeliveryAdapter(MethodVisitor mv, int access, String name, String desc, String owner) {
            super(Opcodes.ASM9, mv, access, name, desc);
            this.owner = owner;
        }

        @Override
        protected void onMethodEnter() {
            loadThis();
            visitMethodInsn(INVOKESTATIC, RECORDER, "deliveryStart", "(Ljava/lang/Object;)V", false);
            visitLabel(start);
        }

        @Override
        protected void onMethodExit(int opcode) {
            if (opcode == ATHROW) return;  // the handler below sees it
            visitMethodInsn(INVOKESTATIC, RECORDER, "deliveryEnd", "()V", false);
        }

        @Override
        public void visitMaxs(int maxStack, int maxLocals) {
            Label handler = new Label();
            visitTryCatchBlock(start, handler, handler, "java/lang/Throwable");
            visitLabel(handler);
            visitFrame(Opcodes.F_NEW, 2, new Object[] {owner, Type.getType(ON_MESSAGE).getArgumentTypes()[0]
                .getInternalName()}, 1, new Object[] {"java/lang/Throwable"});
            visitMethodInsn(INVOKESTATIC, RECORDER, "deliveryEnd", "()V", false);
            visitInsn(ATHROW);
            super.visitMaxs(maxStack, maxLocals);
        }
    }
}
