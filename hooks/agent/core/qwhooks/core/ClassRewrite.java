package qwhooks.core;

import java.util.Set;

import org.objectweb.asm.ClassReader;
import org.objectweb.asm.ClassVisitor;
import org.objectweb.asm.ClassWriter;
import org.objectweb.asm.MethodVisitor;
import org.objectweb.asm.Opcodes;

/** Rewrites some methods of a class with ASM, keeping its class-file version. */
final class ClassRewrite {
    /** Gives the visitor that writes a method of class `owner` (the original one to leave it as it is). */
    interface Methods {
        MethodVisitor visitMethod(MethodVisitor original, String owner, int access, String name, String desc);
    }

    private ClassRewrite() {}

    /** The class rewritten, or null when no method changed (`changed` stays empty). */
    static byte[] apply(byte[] bytes, int readFlags, Set<String> changed, Methods methods) {
        ClassVersion version = new ClassVersion(bytes);
        return apply(version, new ClassReader(version.readable()), readFlags, changed, methods);
    }

    /** The same, for a class already read (with its version made readable). */
    static byte[] apply(ClassVersion version, ClassReader reader, int readFlags, Set<String> changed,
                        final Methods methods) {
        ClassWriter writer = new ClassWriter(reader, ClassWriter.COMPUTE_MAXS);
        reader.accept(new ClassVisitor(Opcodes.ASM9, writer) {
            private String owner;

            @Override
            public void visit(int version, int access, String name, String signature, String superName,
                              String[] interfaces) {
                owner = name;
                super.visit(version, access, name, signature, superName, interfaces);
            }

            @Override
            public MethodVisitor visitMethod(int access, String name, String desc, String signature,
                                             String[] exceptions) {
                MethodVisitor mv = super.visitMethod(access, name, desc, signature, exceptions);
                return methods.visitMethod(mv, owner, access, name, desc);
            }
        }, readFlags);
        return changed.isEmpty() ? null : version.restore(writer.toByteArray());
    }
}
