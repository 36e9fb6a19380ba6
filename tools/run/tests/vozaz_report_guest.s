# The original of the faulting ports: 30 jumps, each to the word after its
# next one, then a jump into the first named guest function (memset's
# address), which returns. Linked at 0x80003000, where the guest symbol
# table names nothing below 0x80003100.
	.text
	.globl jumps
jumps:
	.rept 30
	b .+8
	.long 0
	.endr
	li 3, 1
	nop
	b named
	.org 0x100
named:
	blr
