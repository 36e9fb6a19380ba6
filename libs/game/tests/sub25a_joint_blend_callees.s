# Stand-ins of the joint blend and the joint copy at their guest addresses:
# each appends its arguments (r3-r5, f1 and f2 for the blend; r3 and r4 for
# the copy) to a 32-byte record of the log at 0x80700000 (cursor word first).
        .text
        .globl  lb_8000C490, lbCopyJObjSRT
        .macro  log_record
        lis     %r11, 0x8070
        lwz     %r12, 0(%r11)
        addi    %r12, %r12, 32
        stw     %r12, 0(%r11)
        add     %r12, %r11, %r12
        stw     %r3, 0(%r12)
        stw     %r4, 4(%r12)
        .endm
lb_8000C490:
        log_record
        stw     %r5, 8(%r12)
        stfd    %f1, 16(%r12)
        stfd    %f2, 24(%r12)
        blr
        .org    0x32C
lbCopyJObjSRT:
        log_record
        blr
