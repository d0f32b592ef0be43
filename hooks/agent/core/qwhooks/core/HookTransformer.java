package qwhooks.core;

import java.lang.instrument.ClassFileTransformer;
import java.security.ProtectionDomain;
import java.util.Set;
import java.util.TreeSet;
import java.util.concurrent.ConcurrentHashMap;

import org.objectweb.asm.ClassReader;
import org.objectweb.asm.Label;
import org.objectweb.asm.MethodVisitor;
import org.objectweb.asm.Opcodes;
import org.objectweb.asm.Type;
import org.objectweb.asm.commons.AdviceAdapter;

/**
 * Instruments two kinds of classes.
 *
 * The application's classes: each call of a method that the .hooks files
 * name is wrapped (CallSiteRewriter): the recorder is told before the call
 * and after it, and the call itself stays as it was.
 *
 * Two classes of the JDK, with the RMI protocol: the remote reference of
 * every RMI stub (sun.rmi.server.UnicastRef, whose invoke serves both the
 * JDK's dynamic-proxy stubs and rmic-style _Stub classes), and the JMX
 * connection of the RMI connector. Their method bodies tell the Recorder
 * of the call at the start and of its end, normal or by an exception.
 *
 * And where calls reach the application's listeners: the dispatch of a call
 * that arrives at a remote object of this VM (sun.rmi.server.UnicastServerRef,
 * Recorder.arrived at its start), and the hand-over of a JMX notification to
 * a listener by the RMI connector's fetcher (its call of
 * NotificationListener.handleNotification goes through Recorder.notifying).
 *
 * A fault while instrumenting a class leaves the class as it is, with a
 * line in hook.log.
 */
final class HookTransformer implements ClassFileTransformer {
    static final String RECORDER = "qwhooks/Recorder";
    static final String REMOTE_REF = "sun/rmi/server/UnicastRef";
    static final String JMX_CONNECTION = "javax/management/remote/rmi/RMIConnector$RemoteMBeanServerConnection";
    static final String SERVER_REF = "sun/rmi/server/UnicastServerRef";
    static final String NOTIF_FORWARDER = "com/sun/jmx/remote/internal/ClientNotifForwarder";
    private static final String DISPATCH = "(Ljava/rmi/Remote;Ljava/rmi/server/RemoteCall;)V";
    private static final String LISTENER = "javax/management/NotificationListener";
    private static final String HANDLE = "(Ljavax/management/Notification;Ljava/lang/Object;)V";
    private static final String STUB_INVOKE =
        "(Ljava/rmi/Remote;Ljava/lang/reflect/Method;[Ljava/lang/Object;J)Ljava/lang/Object;";

    private final HookTable table;
    private final boolean rmi;
    private final boolean jms;
    private final CallSites sites;
    private final HookLog log;
    private final TypeHierarchy hierarchy = new TypeHierarchy();
    /** Packages ("a/b/") of the provider's classes: implementations of the named types, never instrumented. */
    private final Set<String> providerPackages = ConcurrentHashMap.newKeySet();

    HookTransformer(HookTable table, boolean rmi, boolean jms, CallSites sites, HookLog log) {
        this.table = table;
        this.rmi = rmi;
        this.jms = jms;
        this.sites = sites;
        this.log = log;
    }

    boolean isJdkTarget(String internalName) {
        return rmi && (internalName.equals(REMOTE_REF) || internalName.equals(JMX_CONNECTION)
                       || internalName.equals(SERVER_REF) || internalName.startsWith(NOTIF_FORWARDER));
    }

    @Override
    public byte[] transform(ClassLoader loader, String className, Class<?> redefined, ProtectionDomain domain,
                            byte[] bytes) {
        if (className == null) return null;
        try {
            if (rmi && className.equals(SERVER_REF)) return instrumentDispatch(className, bytes);
            if (rmi && className.startsWith(NOTIF_FORWARDER)) return instrumentNotifications(className, bytes);
            if (isJdkTarget(className)) return instrumentBodies(loader, className, bytes);
            if (loader == null || isPlatformClass(className) || isProviderPackage(className)) return null;
            boolean names = table.mayBeCalledBy(bytes);
            boolean listener = jms && JmsListeners.mayImplement(bytes);
            if (names || listener) {
                Set<String> supertypes = hierarchy.supertypes(loader, bytes);
                if (table.implementsNamed(className, supertypes)) {
                    providerClass(className);
                    return null;
                }
                listener = listener && JmsListeners.is(supertypes);
            }
            if (!names && !listener && !callsSubtype(loader, bytes)) return null;
            byte[] changed = instrumentCallSites(loader, className, bytes);
            if (!listener) return changed;
            byte[] delivered = JmsListeners.instrument(changed != null ? changed : bytes);
            if (delivered != null) log.line("instrumented " + className.replace('/', '.') + ": " + JmsListeners.NOTE);
            return delivered != null ? delivered : changed;
        } catch (Throwable e) {
            log.line("left " + className.replace('/', '.') + " alone: " + e);
            return null;
        }
    }

    /** A class that implements a named type is the provider's, and so is its package (and those below). */
    private void providerClass(String className) {
        String pkg = className.substring(0, className.lastIndexOf('/') + 1);
        if (!pkg.isEmpty() && providerPackages.add(pkg)) {
            log.line("left the provider's classes alone: " + className.replace('/', '.') + " implements a hooked "
                     + "type, so the package " + pkg.replace('/', '.') + "* is the provider's");
        }
    }

    private boolean isProviderPackage(String className) {
        for (String p : providerPackages) {
            if (className.startsWith(p)) return true;
        }
        return false;
    }

    /** Whether the class refers to a subtype of a named class (whose calls may be hooked ones). */
    private boolean callsSubtype(ClassLoader loader, byte[] bytes) {
        for (String name : TypeHierarchy.referencedClasses(bytes)) {
            if (name.startsWith("java/") || name.startsWith("sun/") || name.startsWith("jdk/")
                || name.startsWith("com/sun/")) {
                continue;
            }
            if (table.namesAny(hierarchy.supertypes(loader, name))) return true;
        }
        return false;
    }

    static boolean isPlatformClass(String name) {
        return name.startsWith("java/") || name.startsWith("javax/") || name.startsWith("jdk/")
            || name.startsWith("sun/") || name.startsWith("com/sun/") || name.startsWith("qwhooks/");
    }

    private byte[] instrumentCallSites(ClassLoader loader, String className, byte[] bytes) {
        CallSiteRewriter rewriter = new CallSiteRewriter(table, sites, loader, hierarchy);
        byte[] changed = rewriter.rewrite(bytes);
        String name = className.replace('/', '.');
        if (!rewriter.leftAlone.isEmpty()) {
            log.line("left calls in " + name + " alone (made before the object is initialized): "
                     + String.join(", ", rewriter.leftAlone));
        }
        if (changed != null) log.line("instrumented " + name + ": its calls of " + String.join(", ", rewriter.hooked));
        return changed;
    }

    /** Boxes the value of type t on the stack (nothing for a reference). */
    static void box(MethodVisitor mv, Type t) {
        String boxed = boxedName(t);
        if (boxed == null) return;
        mv.visitMethodInsn(Opcodes.INVOKESTATIC, boxed, "valueOf", "(" + t.getDescriptor() + ")L" + boxed + ";",
                           false);
    }

    private static String boxedName(Type t) {
        switch (t.getSort()) {
        case Type.INT: return "java/lang/Integer";
        case Type.LONG: return "java/lang/Long";
        case Type.BOOLEAN: return "java/lang/Boolean";
        case Type.BYTE: return "java/lang/Byte";
        case Type.CHAR: return "java/lang/Character";
        case Type.SHORT: return "java/lang/Short";
        case Type.DOUBLE: return "java/lang/Double";
        case Type.FLOAT: return "java/lang/Float";
        default: return null;
        }
    }

    /** Recorder.arrived(obj) at the start of UnicastServerRef.dispatch(obj, call). */
    private byte[] instrumentDispatch(String className, byte[] bytes) {
        final Set<String> hooked = new TreeSet<>();
        byte[] changed = ClassRewrite.apply(bytes, ClassReader.EXPAND_FRAMES, hooked, new ClassRewrite.Methods() {
            @Override
            public MethodVisitor visitMethod(MethodVisitor mv, String owner, int access, String name, String desc) {
                if (!name.equals("dispatch") || !desc.equals(DISPATCH) || (access & Opcodes.ACC_STATIC) != 0) return mv;
                hooked.add(name);
                return new AdviceAdapter(Opcodes.ASM9, mv, access, name, desc) {
                    @Override
                    protected void onMethodEnter() {
                        loadArg(0);
                        visitMethodInsn(Opcodes.INVOKESTATIC, RECORDER, "arrived", "(Ljava/lang/Object;)V", false);
                    }
                };
            }
        });
        log.line(changed == null ? "left " + className.replace('/', '.') + " alone: it has no dispatch to instrument"
                                     : "instrumented " + className.replace('/', '.') + ": dispatch");
        return changed;
    }

    /** The fetcher's calls of NotificationListener.handleNotification go through Recorder.notifying. */
    private byte[] instrumentNotifications(final String className, byte[] bytes) {
        final Set<String> hooked = new TreeSet<>();
        byte[] changed = ClassRewrite.apply(bytes, 0, hooked, new ClassRewrite.Methods() {
            @Override
            public MethodVisitor visitMethod(MethodVisitor original, String owner, final int access, final String name,
                                             String desc) {
                return new MethodVisitor(Opcodes.ASM9, original) {
                    @Override
                    public void visitMethodInsn(int opcode, String owner, String mname, String mdesc, boolean itf) {
                        if (opcode == Opcodes.INVOKEINTERFACE && owner.equals(LISTENER) && mname.equals("handleNotification")
                            && mdesc.equals(HANDLE)) {
                            hooked.add(name);
                            super.visitMethodInsn(Opcodes.INVOKESTATIC, RECORDER, "notifying", "(L" + LISTENER + ";" + HANDLE.substring(1),
                                                  false);
                            return;
                        }
                        super.visitMethodInsn(opcode, owner, mname, mdesc, itf);
                    }
                };
            }
        });
        if (changed != null) {
            log.line("instrumented " + className.replace('/', '.') + ": its calls of "
                         + LISTENER.replace('/', '.') + ".handleNotification in " + String.join(", ", hooked));
        }
        return changed;
    }

    private byte[] instrumentBodies(final ClassLoader loader, final String className, byte[] bytes) {
        final Set<String> hooked = new TreeSet<>();
        byte[] changed = ClassRewrite.apply(bytes, ClassReader.EXPAND_FRAMES, hooked, new ClassRewrite.Methods() {
            @Override
            public MethodVisitor visitMethod(MethodVisitor mv, String owner, int access, String name, String desc) {
                boolean plain = (access & (Opcodes.ACC_STATIC | Opcodes.ACC_ABSTRACT | Opcodes.ACC_BRIDGE
                                           | Opcodes.ACC_SYNTHETIC)) == 0 && !name.startsWith("<");
                if (className.equals(REMOTE_REF)) {
                    if (!plain || !name.equals("invoke") || !desc.equals(STUB_INVOKE)) return mv;
                } else if (!plain || (access & Opcodes.ACC_PUBLIC) == 0) {
                    return mv;
                }
                hooked.add(name);
                int site = className.equals(REMOTE_REF) ? -1
                    : sites.register(className.replace('/', '.'), name, desc, true, loader);
                return new BodyAdapter(mv, access, name, desc, className, site);
            }
        });
        String name = className.replace('/', '.');
        log.line(changed == null ? "left " + name + " alone: it has no method to instrument"
                                 : "instrumented " + name + ": " + String.join(", ", hooked));
        return changed;
    }

    /**
     * Tells the Recorder of the call at the start of the body, and of its
     * end: the result before every return, the exception in a handler that
     * covers the whole body and throws it on.
     */
    private static final class BodyAdapter extends AdviceAdapter {
        private final String owner;
        private final String desc;
        private final int site;
        private final Label start = new Label();

        BodyAdapter(MethodVisitor mv, int access, String name, String desc, String owner, int site) {
            super(Opcodes.ASM9, mv, access, name, desc);
            this.owner = owner;
            this.desc = desc;
            this.site = site;
        }

        @Override
        protected void onMethodEnter() {
            if (owner.equals(REMOTE_REF)) {
                loadArg(0);
                loadArg(1);
                loadArg(2);
                visitMethodInsn(INVOKESTATIC, RECORDER, "stubCall",
                                "(Ljava/lang/Object;Ljava/lang/reflect/Method;[Ljava/lang/Object;)V", false);
            } else {
                push(site);
                loadThis();
                loadArgArray();
                visitMethodInsn(INVOKESTATIC, RECORDER, "call", "(ILjava/lang/Object;[Ljava/lang/Object;)V", false);
            }
            visitLabel(start);
        }

        @Override
        protected void onMethodExit(int opcode) {
            if (opcode == ATHROW) return;  // the handler below sees it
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

        @Override
        public void visitMaxs(int maxStack, int maxLocals) {
            Label handler = new Label();
            visitTryCatchBlock(start, handler, handler, "java/lang/Throwable");
            visitLabel(handler);
            Type[] args = Type.getArgumentTypes(desc);
            Object[] locals = new Object[args.length + 1];
            locals[0] = owner;
            for (int i = 0; i < args.length; i++) locals[i + 1] = frameType(args[i]);
            visitFrame(Opcodes.F_NEW, locals.length, locals, 1, new Object[] {"java/lang/Throwable"});
            dup();
            visitMethodInsn(INVOKESTATIC, RECORDER, "fail", "(Ljava/lang/Throwable;)V", false);
            visitInsn(ATHROW);
            super.visitMaxs(maxStack, maxLocals);
        }

        private static Object frameType(Type t) {
            switch (t.getSort()) {
            case Type.BOOLEAN: case Type.BYTE: case Type.CHAR: case Type.SHORT: case Type.INT:
                return Opcodes.INTEGER;
            case Type.LONG: return Opcodes.LONG;
            case Type.DOUBLE: return Opcodes.DOUBLE;
            case Type.FLOAT: return Opcodes.FLOAT;
            default: return t.getSort() == Type.ARRAY ? t.getDescriptor() : t.getInternalName();
            }
        }
    }
}
