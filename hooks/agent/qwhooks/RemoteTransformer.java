package qwhooks;

import java.lang.instrument.ClassFileTransformer;
import java.rmi.Remote;
import java.security.ProtectionDomain;
import java.util.HashSet;
import java.util.Set;

import jdk.internal.org.objectweb.asm.ClassReader;
import jdk.internal.org.objectweb.asm.ClassVisitor;
import jdk.internal.org.objectweb.asm.ClassWriter;
import jdk.internal.org.objectweb.asm.MethodVisitor;
import jdk.internal.org.objectweb.asm.Opcodes;
import jdk.internal.org.objectweb.asm.Type;
import jdk.internal.org.objectweb.asm.commons.AdviceAdapter;

/**
 * Instruments the application's classes that implement a remote interface
 * (one that extends java.rmi.Remote): every method of such an interface, and
 * every public static method that returns a remote object, tells the
 * Recorder of its call and of its result.
 */
final class RemoteTransformer implements ClassFileTransformer {
    private static final String RECORDER = "qwhooks/Recorder";
    private static final String ENTER =
        "(Ljava/lang/Class;Ljava/lang/Object;Ljava/lang/String;Ljava/lang/String;[Ljava/lang/Object;)V";

    @Override
    public byte[] transform(Module module, ClassLoader loader, String className, Class<?> redefined,
                            ProtectionDomain domain, byte[] bytes) {
        if (loader == null || className == null || isSystemClass(className)) return null;
        try {
            ClassReader reader = new ClassReader(bytes);
            if ((reader.getAccess() & Opcodes.ACC_INTERFACE) != 0) return null;
            Set<String> remoteMethods = new HashSet<>();
            for (String iface : reader.getInterfaces()) collectRemoteMethods(iface, loader, remoteMethods);
            if (remoteMethods.isEmpty()) return null;
            ClassWriter writer = new ClassWriter(reader, ClassWriter.COMPUTE_MAXS);
            reader.accept(new ClassVisitor(Opcodes.ASM8, writer) {
                @Override
                public MethodVisitor visitMethod(int access, String name, String desc, String signature,
                                                 String[] exceptions) {
                    MethodVisitor mv = super.visitMethod(access, name, desc, signature, exceptions);
                    if (!wanted(access, name, desc, remoteMethods, loader)) return mv;
                    return new RecordingAdapter(mv, access, name, desc, className);
                }
            }, ClassReader.EXPAND_FRAMES);
            HookLog.line("instrumented " + className.replace('/', '.'));
            return writer.toByteArray();
        } catch (RuntimeException | LinkageError e) {
            HookLog.line("left " + className + " alone: " + e);
            return null;
        }
    }

    private static boolean isSystemClass(String name) {
        return name.startsWith("java/") || name.startsWith("javax/") || name.startsWith("jdk/")
            || name.startsWith("sun/") || name.startsWith("com/sun/") || name.startsWith("qwhooks/");
    }

    private static void collectRemoteMethods(String iface, ClassLoader loader, Set<String> into) {
        Class<?> c;
        try {
            c = Class.forName(iface.replace('/', '.'), false, loader);
        } catch (ClassNotFoundException | LinkageError e) {
            return;
        }
        if (!Remote.class.isAssignableFrom(c) || c == Remote.class) return;
        for (java.lang.reflect.Method m : c.getMethods()) into.add(m.getName() + Type.getMethodDescriptor(m));
    }

    private static boolean wanted(int access, String name, String desc, Set<String> remoteMethods,
                                  ClassLoader loader) {
        if (name.startsWith("<") || (access & (Opcodes.ACC_ABSTRACT | Opcodes.ACC_BRIDGE | Opcodes.ACC_SYNTHETIC)) != 0) {
            return false;
        }
        if ((access & Opcodes.ACC_STATIC) == 0) return remoteMethods.contains(name + desc);
        if ((access & Opcodes.ACC_PUBLIC) == 0) return false;
        Type returns = Type.getReturnType(desc);
        if (returns.getSort() != Type.OBJECT) return false;
        try {
            return Remote.class.isAssignableFrom(Class.forName(returns.getClassName(), false, loader));
        } catch (ClassNotFoundException | LinkageError e) {
            return false;
        }
    }

    /** Calls Recorder.enter at the start and Recorder.exit (or abandon) at every end. */
    private static final class RecordingAdapter extends AdviceAdapter {
        private final String owner;
        private final String name;
        private final String desc;
        private final boolean isStatic;

        RecordingAdapter(MethodVisitor mv, int access, String name, String desc, String owner) {
            super(Opcodes.ASM8, mv, access, name, desc);
            this.owner = owner;
            this.name = name;
            this.desc = desc;
            this.isStatic = (access & Opcodes.ACC_STATIC) != 0;
        }

        @Override
        protected void onMethodEnter() {
            push(Type.getObjectType(owner));
            if (isStatic) visitInsn(ACONST_NULL);
            else loadThis();
            push(name);
            push(desc);
            loadArgArray();
            visitMethodInsn(INVOKESTATIC, RECORDER, "enter", ENTER, false);
        }

        @Override
        protected void onMethodExit(int opcode) {
            if (opcode == ATHROW) {
                visitMethodInsn(INVOKESTATIC, RECORDER, "abandon", "()V", false);
                return;
            }
            Type returns = Type.getReturnType(desc);
            if (returns.getSort() == Type.VOID) {
                visitInsn(ACONST_NULL);
            } else {
                if (returns.getSize() == 2) dup2();
                else dup();
                box(returns);
            }
            visitMethodInsn(INVOKESTATIC, RECORDER, "exit", "(Ljava/lang/Object;)V", false);
        }
    }
}
