# The originals of the call-check tests, linked at 0x80003000.
	.text
# Returns r3 + 1.
	.globl plus_one
plus_one:
	addi 3, 3, 1
	blr
# Never returns. (A branch to a function's own start would be a call of
# its port.)
	.globl spins
spins:
	nop
1:	b 1b
# Reads the unmapped word at 0x1000.
	.globl faults
faults:
	li 9, 0
	lwz 3, 0x1000(9)
	blr
# Returns the stack word below r1 that nothing wrote.
	.globl stack_word
stack_word:
	lwz 3, -8(1)
	blr
# Returns that word too, but spins while it is zero.
	.globl waits_on_stack
waits_on_stack:
	lwz 3, -8(1)
	cmpwi 3, 0
1:	beq 1b
	blr
